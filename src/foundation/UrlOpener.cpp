/*
 * Open checks the address, adds the counter parameter and hands the result to the launcher; a
 * refusal or failed start is logged and returns false. The check and the log lines use the address
 * as given, without the parameter.
 */
#include "foundation/UrlOpener.h"

#include <algorithm>

#include "engine/UrlLauncher.h"
#include "foundation/GameContext.h"

namespace kestro {

namespace {

bool SafeHttps(const std::string& url) {
    // More than 8 characters are required so that url[8], the first one after the scheme, exists
    // when it is read below. The comparison is case-sensitive.
    if (url.size() <= 8 || url.compare(0, 8, "https://") != 0) return false;
    // No spaces or control characters: the opener receives the address as one argument, but a browser
    // or desktop handler must never see a split or altered one.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }) &&
           url[8] != '/';
}

}  // namespace

std::string UrlOpener::AddressWithCounter(const std::string& url) const {
    // A parameter placed after the fragment would belong to it, so the fragment is cut off and put
    // back last: "p?x=2#top" becomes "p?x=2&i=1#top", and "p?" becomes "p?i=1".
    size_t fragment = url.find('#');
    std::string base = url.substr(0, fragment);
    std::string tail = fragment == std::string::npos ? std::string() : url.substr(fragment);
    if (base.find('?') == std::string::npos)
        base += '?';
    else if (base.back() != '?' && base.back() != '&')
        base += '&';
    return base + "i=" + std::to_string(_counter) + tail;
}

bool UrlOpener::Open(const std::string& url) {
    auto& core = Context().logging.Core();
    if (url.empty()) {
        core.Log("Attempted to open an empty URL.", LogSeverity::Warning);
        return false;
    }
    if (!SafeHttps(url)) {
        core.Log([url] { return "Refusing to open a URL that is not a plain https address: " + url; },
                 LogSeverity::Error);
        return false;
    }
    core.Log([url, c = _counter] { return "Opening URL: " + url + " (Counter: " + std::to_string(c) + ")"; },
             LogSeverity::Info);
    if (!launcher) {
        core.Log("No URL launcher is set: the page cannot be opened.", LogSeverity::Error);
        return false;
    }
    if (!launcher->Launch(AddressWithCounter(url))) {
        core.Log([url] { return "The URL opener could not be started for " + url; }, LogSeverity::Error);
        return false;
    }
    return true;
}

}  // namespace kestro
