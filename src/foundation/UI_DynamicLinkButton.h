#pragma once
// Opens one of the back end's pages (the privacy policy) from the remote endpoint record. Only an
// absolute https address is opened; anything else is refused and logged, since the record comes from
// remote config.
#include <string>

#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class EndpointsConfigVariable;
class UrlOpener;

enum class EndpointURLType { PrivacyPolicyURL = 0 };

class UI_DynamicLinkButton : public engine::Component {
  public:
    Required<EndpointsConfigVariable> _endpointsConfig{"_endpointsConfig"};
    EndpointURLType _endpointURLType = EndpointURLType::PrivacyPolicyURL;
    Required<UrlOpener> _urlOpener{"_urlOpener"};

    // Bound to the button's click. Returns whether an address was handed to the opener.
    bool OpenLink();
    std::string GetURL() const;
    // "https://" followed by a host, with no spaces or control characters.
    static bool IsAbsoluteHttps(const std::string& url);
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
