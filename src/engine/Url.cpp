/*
 * Parses, checks and shortens web addresses with libcurl's URL parser. ParseUrl refuses some forms
 * before curl sees them and then copies the parts out; IsAllowedAddress builds on it and decides
 * by user information, scheme and host. AddressForLog goes straight to Read, because it must
 * return some text even for addresses that ParseUrl refuses. A refusal puts its reason in why when
 * that is not null.
 */
#include "engine/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace kestro::engine {

namespace {

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which bytes above 0x7f are where char is signed.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Shared by curl's own refusal of a port above 65535 and the separate check for port 0 in
// ParseUrl.
constexpr const char* kBadPort = "the port is outside 1-65535";

// curl takes one to three slashes after the scheme ("https:///rc.json" would name the host "rc.json");
// an address here names its host after exactly two.
bool HasAuthorityAfterScheme(std::string_view url) {
    auto sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return false;
    // When nothing follows the slashes, sep + 3 equals the size, and the first test stops a read
    // past the end.
    return sep + 3 < url.size() && url[sep + 3] != '/' && url[sep + 3] != '\\';
}

// Reads the address; null (with curl's reason) when it cannot.
UrlHandle Read(std::string_view url, std::string* why) {
    UrlHandle u(curl_url());
    if (!u) {
        if (why) *why = "out of memory";
        return nullptr;
    }
    // Other schemes are read too, so that the refusal can name them.
    CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc == CURLUE_BAD_PORT_NUMBER) {
        if (why) *why = kBadPort;
        return nullptr;
    }
    if (rc != CURLUE_OK) {
        if (why) *why = std::string("malformed address (") + curl_url_strerror(rc) + ")";
        return nullptr;
    }
    return u;
}

// Copies curl's string and frees it. When the part is absent it returns false and leaves out
// unchanged.
bool Get(CURLU* u, CURLUPart part, std::string& out, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, flags) != CURLUE_OK) return false;
    out = text;
    curl_free(text);
    return true;
}

}  // namespace

bool ParseUrl(std::string_view url, UrlParts& out, std::string* why) {
    auto fail = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (url.empty()) return fail("empty address");
    // This also refuses a zero byte, which would cut the address short when Read passes it as a C
    // string. Without the cast, UTF-8 bytes could be negative and fall under the limit.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return fail("the address contains spaces or control characters");
    if (url.find("://") == std::string_view::npos) return fail("not an absolute address");
    if (!HasAuthorityAfterScheme(url)) return fail("the address has no host");
    UrlHandle u = Read(url, why);
    if (!u) return false;
    UrlParts parts;
    std::string text;
    Get(u.get(), CURLUPART_SCHEME, text);
    parts.scheme = Lower(text);
    if (!Get(u.get(), CURLUPART_HOST, text, CURLU_URLDECODE) || text.empty() || text == "[]")
        return fail("the address has no host");
    parts.host = Lower(text);
    if (Get(u.get(), CURLUPART_PORT, text)) {
        parts.port = std::stoi(text);  // curl checked 0..65535
        if (parts.port == 0) return fail(kBadPort);
    }
    Get(u.get(), CURLUPART_PATH, parts.path);
    Get(u.get(), CURLUPART_QUERY, parts.query);
    Get(u.get(), CURLUPART_FRAGMENT, parts.fragment);
    parts.hasUserInfo = Get(u.get(), CURLUPART_USER, text) || Get(u.get(), CURLUPART_PASSWORD, text) ||
                        Get(u.get(), CURLUPART_OPTIONS, text);
    // Assigned last, so a refused address leaves the caller's out untouched.
    out = std::move(parts);
    return true;
}

bool IsLoopbackHost(std::string_view hostText) {
    std::string host = Lower(std::string(hostText));
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};  // dotted decimal only: curl has already turned "127.1" and "0x7f.0.0.1" into it
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool IsAllowedAddress(std::string_view url, PlainHttp plainHttp, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    UrlParts parts;
    if (!ParseUrl(url, parts, why)) return false;
    // "http://127.0.0.1@example.com" names example.com; user information is refused rather than trusted.
    if (parts.hasUserInfo) return fail("addresses with user information are refused");
    // Comes after the user information check, so that refusal holds for https too.
    if (parts.scheme == "https") return true;
    if (parts.scheme != "http") return fail("unsupported scheme \"" + parts.scheme + "\"");
    if (plainHttp == PlainHttp::Refused) return fail("only https addresses are accepted");
    if (!IsLoopbackHost(parts.host))
        return fail("plain http is accepted only for loopback addresses (127.0.0.0/8, localhost, [::1])");
    return true;
}

std::string AddressForLog(std::string_view url) {
    UrlHandle u = Read(url, nullptr);
    std::string text;
    // Setting a part to null removes it, which leaves scheme, host, port and path. A null handle
    // or a failed step ends the chain and leads to the fallback below.
    if (u && curl_url_set(u.get(), CURLUPART_USER, nullptr, 0) == CURLUE_OK &&
        curl_url_set(u.get(), CURLUPART_PASSWORD, nullptr, 0) == CURLUE_OK &&
        curl_url_set(u.get(), CURLUPART_OPTIONS, nullptr, 0) == CURLUE_OK &&
        curl_url_set(u.get(), CURLUPART_QUERY, nullptr, 0) == CURLUE_OK &&
        curl_url_set(u.get(), CURLUPART_FRAGMENT, nullptr, 0) == CURLUE_OK &&
        Get(u.get(), CURLUPART_URL, text))
        return text;
    // Unreadable: only what cannot hold a secret.
    std::string_view head = url.substr(0, url.find_first_of("?#"));
    // Text before an @ may be a user name or password, so none of it is returned.
    if (head.find('@') != std::string_view::npos) return "(an unreadable address)";
    return std::string(head);
}

// Slashes are escaped too: "a/b c" becomes "a%2Fb%20c", so pass one component, not a whole path.
std::string PercentEncode(std::string_view text) {
    if (text.empty()) return {};  // a length of 0 would make curl measure the text itself
    // The handle argument is ignored since curl 7.82.
    char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace kestro::engine
