#pragma once
// Addresses, read by libcurl's URL parser: every address check and the HTTP client share this one reading,
// so the host that is checked is the host that is fetched.
//
//   std::string why;
//   if (!IsAllowedAddress(url, PlainHttp::LoopbackOnly, &why)) refuse(why);
//   log("GET " + AddressForLog(url));  // no user information, query or fragment
//
// curl's reading is the one that counts: "http://127.1/" and "http://[0:0::1]/" name loopback hosts, and
// "http://127.0.0.1@example.com/" names example.com (and is refused for its user information).
#include <string>
#include <string_view>

namespace kestro::engine {

struct UrlParts {
    std::string scheme;    // lower case
    std::string host;      // lower case and percent-decoded; IPv6 literals in brackets, as curl writes them
    int port = 0;          // 0 when the address names none
    std::string path;      // "/" at least
    std::string query;     // without the "?"; empty when there is none
    std::string fragment;  // without the "#"; empty when there is none
    bool hasUserInfo = false;  // a user name or password, even an empty one ("https://@host/")
};

// False (with why) for text that is not an absolute address naming a host after "scheme://".
bool ParseUrl(std::string_view url, UrlParts& out, std::string* why = nullptr);

// 127.0.0.0/8, localhost and [::1], in the form ParseUrl gives hosts.
bool IsLoopbackHost(std::string_view host);

enum class PlainHttp { Refused, LoopbackOnly };
// https to any host, or plain http to a loopback host when `plainHttp` allows it; never with user
// information, never another scheme.
bool IsAllowedAddress(std::string_view url, PlainHttp plainHttp, std::string* why = nullptr);

// The address as it may be logged: without user information, query or fragment, which may carry secrets.
std::string AddressForLog(std::string_view url);

// RFC 3986 percent-encoding of everything but the unreserved characters.
std::string PercentEncode(std::string_view text);

}  // namespace kestro::engine
