// The command line: what each option stores, and the message a bad one gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Options.h"

namespace kestro::app {
namespace {

TEST(OptionsTest, ValuesAreStored) {
    ParseResult r = ParseOptions({"--headless", "--frames", "600", "--data-dir", "/tmp/k", "--seed", "-5",
                                  "--remote-config", "http://localhost:8000/rc.json", "--screenshot", "s.png",
                                  "--script", "play.txt", "--realtime", "--startup-report",
                                  "--high-value-ad", "--test-grant"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.realtime);
    EXPECT_TRUE(o.startupReport);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.dataDir, "/tmp/k");
    EXPECT_EQ(o.seed, uint64_t(-5));  // any whole number seeds the generator
    EXPECT_EQ(o.remoteConfig, "http://localhost:8000/rc.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.script, "play.txt");
    EXPECT_FALSE(o.help);
    EXPECT_TRUE(o.highValueAd);
    EXPECT_TRUE(o.testGrant);

    Options none = ParseOptions({}).options;
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.realtime);
    EXPECT_FALSE(none.startupReport);
    EXPECT_FALSE(none.frames.has_value());
    EXPECT_FALSE(none.seed.has_value());
    EXPECT_EQ(none.dataDir, "");
    EXPECT_EQ(none.remoteConfig, "");
    EXPECT_FALSE(none.highValueAd);
    EXPECT_FALSE(none.testGrant);
}

TEST(OptionsTest, SpellingsOfTheSameRequest) {
    struct Case {
        std::vector<std::string> args;
        int64_t frames;
        bool help;
    };
    const Case cases[] = {
        {{"--frames=7"}, 7, false},
        {{"--frames", "3", "--frames", "9"}, 9, false},  // the last one counts
        {{"--frames", "+4"}, 4, false},
        {{"-h", "--frames", "1"}, 1, true},
        {{"--frames", "0", "--help"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " ... " + c.args.back());
        ParseResult r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.frames, c.frames);
        EXPECT_EQ(r.options.help, c.help);
    }
    // A value may look like an option; it is still the value.
    ParseResult dir = ParseOptions({"--data-dir", "--headless"});
    ASSERT_EQ(dir.error, "");
    EXPECT_EQ(dir.options.dataDir, "--headless");
    EXPECT_FALSE(dir.options.headless);
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "stray"}, "unknown option stray"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--headless", "--data-dir"}, "--data-dir needs a folder"},
        {{"--seed"}, "--seed needs a number"},
        {{"--remote-config"}, "--remote-config needs a file or an https address"},
        {{"--script"}, "--script needs a file"},
        {{"--script", ""}, "--script needs a file, not an empty value"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty value"},
        {{"--data-dir="}, "--data-dir needs a folder, not an empty value"},
        {{"--screenshot", ""}, "--screenshot needs a file, not an empty value"},
        {{"--remote-config", ""}, "--remote-config needs a file or an https address, not an empty value"},
        {{"--frames", ""}, "--frames needs a number of frames, not an empty value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
        {{"--frames", "-1"}, "--frames needs a whole number of frames, not \"-1\""},
        {{"--frames", "1.5"}, "--frames needs a whole number of frames, not \"1.5\""},
        {{"--frames", "99999999999999999999"},
         "--frames needs a whole number of frames, not \"99999999999999999999\""},
        {{"--frames", "--headless"}, "--frames needs a whole number of frames, not \"--headless\""},
        {{"--seed", "x"}, "--seed needs a whole number, not \"x\""},
        {{"--remote-config", "http://example.com/rc.json"},
         "--remote-config: remote config address http://example.com/rc.json refused: plain http is accepted "
         "only for loopback addresses (127.0.0.0/8, localhost, [::1])"},
        {{"--remote-config", "http://localhost:0/rc.json"},
         "--remote-config: remote config address http://localhost:0/rc.json refused: the port is outside "
         "1-65535"},
        {{"--remote-config", "ftp://example.com/rc.json"},
         "--remote-config: remote config address ftp://example.com/rc.json refused: unsupported scheme "
         "\"ftp\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

TEST(OptionsTest, UsageListsEveryOption) {
    std::string usage = Usage();
    EXPECT_EQ(usage.rfind("usage: kestro [options]\n", 0), 0u) << usage;
    for (const char* line : {"--headless", "--frames N", "--data-dir DIR", "--seed N", "--remote-config SRC",
                             "--screenshot FILE", "--script FILE", "--test-grant", "--help", "~/.local/share/kestro"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
}

// The command lines the game suggests when it has no display must work as printed, and each must end
// by itself: a suggestion that ran forever would be the trouble it is meant to cure.
TEST(OptionsTest, TheNoDisplayNoticeSuggestsCommandLinesThatWork) {
    const auto repo = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::istringstream notice(NoDisplayNotice());
    int suggested = 0;
    bool screenshot = false, headless = false;
    for (std::string line; std::getline(notice, line);) {
        if (line.rfind("    kestro ", 0) != 0) continue;
        SCOPED_TRACE(line);
        ++suggested;
        std::istringstream words(line.substr(11));
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        ParseResult r = ParseOptions(args);
        ASSERT_EQ(r.error, "");
        EXPECT_TRUE(r.options.frames.has_value() || !r.options.script.empty());
        if (!r.options.script.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(repo / r.options.script));
        }
        screenshot |= !r.options.screenshot.empty();
        headless |= r.options.headless;
    }
    EXPECT_GE(suggested, 2);
    EXPECT_TRUE(screenshot) << "how to take a picture";
    EXPECT_TRUE(headless) << "how to run without a window";
}

}  // namespace
}  // namespace kestro::app
