#pragma once
// Opens a web address in the desktop's browser. The desktop launcher starts `xdg-open` with the address
// as its only argument (no shell, so nothing in the address is ever interpreted); tests use the
// recording launcher and start no process.
#include <string>
#include <vector>

namespace kestro::engine {

class UrlLauncher {
  public:
    virtual ~UrlLauncher() = default;
    // False when the opener could not be started.
    virtual bool Launch(const std::string& url) = 0;
};

class XdgOpenLauncher final : public UrlLauncher {
  public:
    // The program to start, found on PATH.
    std::string program = "xdg-open";
    bool Launch(const std::string& url) override;
};

class RecordingUrlLauncher final : public UrlLauncher {
  public:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return result;
    }
    std::vector<std::string> opened;
    bool result = true;
};

}  // namespace kestro::engine
