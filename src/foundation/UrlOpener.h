#pragma once
// Opens web pages (store page, privacy policy, support) through the platform's opener. Every address
// gets the parameter "i" with the opener's counter, which tells our pages the request came from the
// game. Only https addresses are opened.
//
//   auto& opener = registry.Create<UrlOpener>("UrlOpener");
//   opener.launcher = &xdgOpen;                // the composition root's launcher
//   opener.Open("https://example.org/privacy");   // opens https://example.org/privacy?i=1
#include <string>

#include "foundation/Asset.h"

namespace kestro {

namespace engine {
class UrlLauncher;
}

class UrlOpener : public Asset {
  public:
    engine::UrlLauncher* launcher = nullptr;

    // Returns whether the opener was started.
    bool Open(const std::string& url);
    // The address as it is opened: "i" joined with "?" or "&", before any fragment.
    std::string AddressWithCounter(const std::string& url) const;
    int Counter() const { return _counter; }

  private:
    // Starts at 1 and never changes.
    int _counter = 1;
};

}  // namespace kestro
