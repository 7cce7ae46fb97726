/*
 * Resolves the configured endpoint to an address, checks its form and hands it to the opener. An
 * endpoint type without a case yields an empty string, which the check refuses, so OpenLink()
 * returns false.
 */
#include "foundation/UI_DynamicLinkButton.h"

#include "foundation/ConfigurableVariables.h"
#include "foundation/GameContext.h"
#include "foundation/UrlOpener.h"

namespace kestro {

std::string UI_DynamicLinkButton::GetURL() const {
    switch (_endpointURLType) {
        case EndpointURLType::PrivacyPolicyURL:
            return _endpointsConfig->PrivacyPolicyURL();
    }
    return {};
}

bool UI_DynamicLinkButton::IsAbsoluteHttps(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    // The unsigned type keeps bytes above 0x7F from comparing as negative and being rejected as
    // control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '\\') return false;
    size_t hostEnd = url.find_first_of("/?#", scheme.size());
    std::string host =
        url.substr(scheme.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - scheme.size());
    // No credentials in the address, and a host to go to.
    return !host.empty() && host.find('@') == std::string::npos && host[0] != ':' && host[0] != '.';
}

bool UI_DynamicLinkButton::OpenLink() {
    std::string url = GetURL();
    if (!IsAbsoluteHttps(url)) {
        if (_urlOpener && _urlOpener->IsRegistered())
            _urlOpener->Context().logging.UI().Log(
                [url] { return "Refused to open the link \"" + url + "\""; }, LogSeverity::Warning);
        return false;
    }
    return _urlOpener && _urlOpener->Open(url);
}

}  // namespace kestro
