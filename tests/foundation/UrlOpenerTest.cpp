/*
 * Checks that an address gets a counter parameter, goes to a launcher, and is refused or logged
 * when it cannot be opened. The fixture puts a recording launcher behind the opener, so its tests
 * read back the address that would have been started. The last test leaves the fixture out and
 * runs the xdg-open launcher itself with a program name that should not exist.
 */
#include "engine/UrlLauncher.h"
#include "foundation/UrlOpener.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

class UrlOpenerTest : public testing::GameTest {
  protected:
    // The opener holds only a pointer to this, so it is a fixture member that lives through the
    // whole test body.
    engine::RecordingUrlLauncher launcher;
    UrlOpener& opener = registry.Create<UrlOpener>("UrlOpener");
    UrlOpenerTest() { opener.launcher = &launcher; }
};

TEST_F(UrlOpenerTest, TheCounterParameterIsJoinedToTheAddress) {
    struct Case {
        const char* url;
        const char* opened;
    };
    // The parameter goes before any '#', joined by '?' without a query, by '&' after one, and by
    // nothing after a bare trailing '?'. In the last row the second '?' is part of the fragment,
    // so a=1 is the query and takes &i=1.
    const Case cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy?i=1"},
        {"https://example.org/app?id=7", "https://example.org/app?id=7&i=1"},
        {"https://example.org/app?", "https://example.org/app?i=1"},
        {"https://example.org/faq#rules", "https://example.org/faq?i=1#rules"},
        {"https://example.org/faq?a=1#top?x", "https://example.org/faq?a=1&i=1#top?x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each row, so that the size of 1 and entry 0 below belong to this address
        // alone.
        launcher.opened.clear();
        EXPECT_TRUE(opener.Open(c.url));
        ASSERT_EQ(launcher.opened.size(), 1u);
        EXPECT_EQ(launcher.opened[0], c.opened);
    }
}

TEST_F(UrlOpenerTest, SameAddressTwiceOpensTwiceWithCounterOne) {
    opener.Open("https://example.org/rate");
    opener.Open("https://example.org/rate");
    // The second call gives i=1 again, so the number does not grow with repeated calls. The log
    // line shows the address without the parameter.
    EXPECT_EQ(launcher.opened,
              (std::vector<std::string>{"https://example.org/rate?i=1", "https://example.org/rate?i=1"}));
    EXPECT_TRUE(world->Logged("Opening URL: https://example.org/rate (Counter: 1)", "Core"));
}

TEST_F(UrlOpenerTest, EmptyAndUnsafeAddressesOpenNothing) {
    EXPECT_FALSE(opener.Open(""));
    EXPECT_TRUE(world->Logged("Attempted to open an empty URL.", "Core"));
    // Covers other schemes, a space, a line break, a leading dash, a missing host and an
    // upper-case scheme. None of them may reach the launcher, which is checked once after the
    // loop.
    for (const char* url : {"http://example.org/", "file:///etc/passwd", "javascript:alert(1)",
                            "https://example.org/a b", "https://example.org/\n--help", "-https://x",
                            "https:///x", "HTTPS://example.org", "mailto:a@b.c"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(opener.Open(url));
    }
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_TRUE(world->Logged("Refusing to open", "Core", LogSeverity::Error));
}

TEST_F(UrlOpenerTest, ALauncherThatFailsIsLogged) {
    // Makes the recording launcher report failure, which Open must pass on as false and log as an
    // error.
    launcher.result = false;
    EXPECT_FALSE(opener.Open("https://example.org/"));
    EXPECT_TRUE(world->Logged("could not be started", "Core", LogSeverity::Error));
}

TEST(XdgOpenLauncherTest, AMissingOpenerIsReportedAsAFailure) {
    engine::XdgOpenLauncher launcher;
    launcher.program = "kestro-no-such-opener";
    EXPECT_FALSE(launcher.Launch("https://example.org/"));
}

}  // namespace
}  // namespace kestro
