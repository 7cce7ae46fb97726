#pragma once
// Remote assets: content addressed by name, downloaded on demand and loaded into memory. The desktop
// service reads them from a local folder (nothing to download); a store or CDN backend can replace it.
// Completions arrive through the service's posting function, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestro::engine {

struct RemoteAsset {
    std::string address;
    std::vector<uint8_t> bytes;
};

class RemoteAssetService {
  public:
    virtual ~RemoteAssetService() = default;
    // Bytes still to download for the address (0: already local).
    virtual void GetDownloadSize(const std::string& address, std::function<void(int64_t bytes)> done) = 0;
    virtual void Download(const std::string& address, std::function<void(float progress)> onProgress,
                          std::function<void(bool ok, const std::string& error)> done) = 0;
    virtual void Load(
        const std::string& address,
        std::function<void(std::shared_ptr<const RemoteAsset> asset, const std::string& error)> done) = 0;
    // The loaded asset of the address is no longer used.
    virtual void Release(const std::string& address) = 0;

    // An address is a relative path of letters, digits and "_-./", without "..": it names a file below
    // the content root and nothing else.
    static bool IsSafeAddress(const std::string& address);
};

class FolderRemoteAssetService final : public RemoteAssetService {
  public:
    using PostToMain = std::function<void(std::function<void()>)>;
    FolderRemoteAssetService(std::string root, PostToMain postToMain)
        : root_(std::move(root)), post_(std::move(postToMain)) {}

    void GetDownloadSize(const std::string& address, std::function<void(int64_t)> done) override;
    void Download(const std::string& address, std::function<void(float)> onProgress,
                  std::function<void(bool, const std::string&)> done) override;
    void Load(const std::string& address,
              std::function<void(std::shared_ptr<const RemoteAsset>, const std::string&)> done) override;
    void Release(const std::string&) override {}

  private:
    std::string root_;
    PostToMain post_;
};

}  // namespace kestro::engine
