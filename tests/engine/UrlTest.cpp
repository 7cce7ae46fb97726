// Addresses as every check and the HTTP client read them.
#include <gtest/gtest.h>

#include "engine/Url.h"

namespace kestro::engine {
namespace {

TEST(UrlTest, PartsOfAnAddress) {
    UrlParts u;
    ASSERT_TRUE(ParseUrl("HTTPS://Config.Example.COM:8443/a%20b/rc.json?v=1&k=2#top", u));
    EXPECT_EQ(u.scheme, "https");
    EXPECT_EQ(u.host, "config.example.com");
    EXPECT_EQ(u.port, 8443);
    EXPECT_EQ(u.path, "/a%20b/rc.json");
    EXPECT_EQ(u.query, "v=1&k=2");
    EXPECT_EQ(u.fragment, "top");
    EXPECT_FALSE(u.hasUserInfo);

    ASSERT_TRUE(ParseUrl("http://[::1]/", u));
    EXPECT_EQ(u.host, "[::1]");
    EXPECT_EQ(u.port, 0);
    EXPECT_EQ(u.query, "");

    std::string why;
    EXPECT_FALSE(ParseUrl("example.com/rc.json", u, &why));
    EXPECT_FALSE(why.empty());
}

// The same table decides for remote configuration (plain http to loopback) and for everything else
// (https only); only the plain-http rows differ between the two.
TEST(UrlTest, WhichAddressesMayBeFetched) {
    struct Case {
        const char* url;
        bool httpsOnly;     // accepted with PlainHttp::Refused
        bool loopbackHttp;  // accepted with PlainHttp::LoopbackOnly
    };
    const Case cases[] = {
        {"https://config.example.com/rc.json", true, true},
        {"HTTPS://Config.Example.com:8443/rc.json?v=1", true, true},
        {"https://example.com/rc.json#fragment", true, true},
        {"https://example.com/a%20b%2Fc", true, true},
        {"http://127.0.0.1:8080/rc.json", false, true},
        {"http://127.9.9.9/rc.json", false, true},
        {"http://127.1/rc.json", false, true},  // curl reads 127.0.0.1, and connects there
        {"http://localhost/rc.json", false, true},
        {"HTTP://LOCALHOST/rc.json", false, true},
        {"http://%6cocalhost/rc.json", false, true},  // the host is percent-decoded before the check
        {"http://[::1]:9000/rc.json", false, true},
        {"http://[0:0:0:0:0:0:0:1]/rc.json", false, true},
        {"http://127.0.0.1#@example.com/", false, true},  // "@example.com" is the fragment
        {"http://example.com#@127.0.0.1/", false, false},
        {"http://localhost./rc.json", false, false},  // not one of the loopback names
        {"http://localhost.example.com/", false, false},
        {"http://127.0.0.1.example.com/rc.json", false, false},
        {"http://128.0.0.1/rc.json", false, false},
        {"http://[::2]/rc.json", false, false},
        {"http://config.example.com/rc.json", false, false},
        {"http://127.0.0.1@example.com/rc.json", false, false},  // user information names another host
        {"https://user:pw@example.com/", false, false},
        {"https://@example.com/", false, false},
        {"https://example.com\\@127.0.0.1/", false, false},
        {"http://user@127.0.0.1/", false, false},
        {"ftp://config.example.com/rc.json", false, false},
        {"file:///etc/passwd", false, false},
        {"https:///rc.json", false, false},  // no host: curl alone would take "rc.json" as one
        {"https://:443/", false, false},
        {"https://", false, false},
        {"http:/127.0.0.1/", false, false},
        {"https://example.com:99999/", false, false},
        {"https://example.com:65536/", false, false},
        {"https://example.com:0/", false, false},
        {"http://127.0.0.1:0/rc.json", false, false},
        {"http://127.0.0.1:65535/rc.json", false, true},
        {"https://example.com:1/", true, true},
        {"https://exa mple.com/", false, false},
        {"https://example.com/a b", false, false},
        {"https://example.com/\r\nHost: other", false, false},
        {"https://[::1/", false, false},
        {"example.com/rc.json", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string why;
        EXPECT_EQ(IsAllowedAddress(c.url, PlainHttp::Refused, &why), c.httpsOnly) << why;
        why.clear();
        EXPECT_EQ(IsAllowedAddress(c.url, PlainHttp::LoopbackOnly, &why), c.loopbackHttp) << why;
        EXPECT_EQ(why.empty(), c.loopbackHttp) << "a refusal says why";
    }
}

TEST(UrlTest, APortOutsideTheRangeIsSaidSo) {
    for (const char* url : {"https://example.com:0/", "https://example.com:65536/", "http://[::1]:99999/"}) {
        SCOPED_TRACE(url);
        std::string why;
        UrlParts parts;
        EXPECT_FALSE(ParseUrl(url, parts, &why));
        EXPECT_EQ(why, "the port is outside 1-65535");
    }
}

TEST(UrlTest, LoggedAddressesKeepNoSecrets) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://example.com/players.json?token=secret#secret", "https://example.com/players.json"},
        {"https://user:secret@example.com:8443/a", "https://example.com:8443/a"},
        {"http://127.0.0.1:8080/missing?token=secret", "http://127.0.0.1:8080/missing"},
        {"https://exa mple.com/a?token=secret", "https://exa mple.com/a"},  // unreadable, still cut
        {"https://user:secret@exa mple.com/", "(an unreadable address)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(AddressForLog(c.url), c.logged);
    }
}

// Only the given characters are encoded: never read on to a terminator.
TEST(UrlTest, PercentEncodingTakesTheTextsLength) {
    EXPECT_EQ(PercentEncode(std::string_view()), "");
    EXPECT_EQ(PercentEncode(std::string_view("a b/c", 3)), "a%20b");
    EXPECT_EQ(PercentEncode(std::string_view("\0x", 2)), "%00x");
}

}  // namespace
}  // namespace kestro::engine
