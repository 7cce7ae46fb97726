/*
 * Checks how event parameters are typed and how events reach a sink, first in memory through the
 * command facade and then as JSON lines in a file. LogEvent has no effect until an
 * AnalyticsSubsystem is added to the facade; after that, events arrive in call order with their
 * parameters in the order given. The file tests compare single formatted texts first, then write a
 * real file and read it back. The process id in the file names keeps test runs that go on at the
 * same time apart.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/Analytics.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using engine::AnalyticsValue;
using testing::GameTest;

class AnalyticsTest : public GameTest {};

TEST_F(AnalyticsTest, ParametersKeepTheirTypes) {
    struct Case {
        Parameter p;
        ParameterType type;
        AnalyticsValue value;
    };
    // Whole numbers widen to Long, fractions to Double, and a bool becomes text. The literal
    // "solo" is the delicate row: C++ converts a const char* to bool more readily than to
    // std::string, so without a constructor of its own it could arrive as "true". The coins value
    // needs more than 32 bits and shows that nothing is cut off.
    const Case cases[] = {
        {{"mode", std::string("bot")}, ParameterType::String, std::string("bot")},
        {{"mode", "solo"}, ParameterType::String, std::string("solo")},
        {{"coins", int64_t(1) << 40}, ParameterType::Long, int64_t(1) << 40},
        {{"level", 7}, ParameterType::Long, int64_t(7)},
        {{"time", 1.5}, ParameterType::Double, 1.5},
        {{"ratio", 0.25f}, ParameterType::Double, 0.25},
        {{"win", true}, ParameterType::String, std::string("true")},
        {{"win", false}, ParameterType::String, std::string("false")},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.p.parameterName);
        EXPECT_EQ(c.p.parameterType, c.type);
        EXPECT_EQ(c.p.parameterValue, c.value);
    }
}

TEST_F(AnalyticsTest, WithoutAnAnalyticsSubsystemNothingHappens) {
    EXPECT_NO_THROW(CustomAnalyticsShortcuts::LogEvent(ctx.facade, "game_start", {{"mode", "bot"}}));
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(world->crash.exceptions.empty());
    // A missing subsystem counts as a normal state, so not even a warning is expected.
    EXPECT_TRUE(world->logs.empty());
}

TEST_F(AnalyticsTest, EventsReachTheSinkWithParametersInOrder) {
    ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
    // The names are deliberately not in alphabetical order: passing them through a sorted map
    // would put a_score before z_mode.
    CustomAnalyticsShortcuts::LogEvent(ctx.facade, "game_end",
                                       {{"z_mode", "bot"}, {"a_score", 212}, {"won", true}});
    CustomAnalyticsShortcuts::LogEvent(ctx.facade, "empty", {});
    ASSERT_EQ(analytics.events.size(), 2u);
    auto& e = analytics.events[0];
    EXPECT_EQ(e.name, "game_end");
    ASSERT_EQ(e.params.size(), 3u);
    EXPECT_EQ(e.params[0].name, "z_mode");
    EXPECT_EQ(e.params[1].name, "a_score");
    EXPECT_EQ(e.params[1].value, AnalyticsValue(int64_t(212)));
    EXPECT_EQ(e.params[2].value, AnalyticsValue(std::string("true")));
    EXPECT_TRUE(analytics.events[1].params.empty());
}

TEST_F(AnalyticsTest, JsonLinesKeepParameterOrderAndTypes) {
    using engine::JsonLinesAnalyticsSink;
    struct Case {
        std::vector<engine::AnalyticsParam> params;
        const char* line;
    };
    // A whole double keeps its decimal, 5.0 and not 5, so a reader can tell it from an integer. In
    // the raw strings a backslash and an n are two characters, so the last row expects the newline
    // escaped, which keeps each event on one line.
    const Case cases[] = {
        {{}, R"({"event":"e","params":{}})"},
        {{{"z", std::string("x")}, {"a", int64_t(5)}}, R"({"event":"e","params":{"z":"x","a":5}})"},
        {{{"t", 5.0}, {"u", 0.5}, {"n", -2.0}}, R"({"event":"e","params":{"t":5.0,"u":0.5,"n":-2.0}})"},
        {{{"q", std::string("say \"hi\"\n")}}, R"({"event":"e","params":{"q":"say \"hi\"\n"}})"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(JsonLinesAnalyticsSink::FormatLine("e", c.params), c.line);
    }

    auto path =
        std::filesystem::temp_directory_path() / ("analytics_test_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    {
        // Without a clock the sink writes neither sent_at nor run_ms. The inner block destroys the
        // sink before the file is read, so that its output is complete by then.
        JsonLinesAnalyticsSink sink(path.string());
        ASSERT_TRUE(sink.IsOpen());
        sink.LogEvent("first", {{"n", int64_t(1)}});
        sink.LogEvent("second");
    }
    std::ifstream in(path);
    std::string l1, l2, l3;
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_EQ(l1, R"({"event":"first","params":{"n":1}})");
    EXPECT_EQ(l2, R"({"event":"second","params":{}})");
    EXPECT_FALSE(std::getline(in, l3));
    std::filesystem::remove(path);
}

TEST_F(AnalyticsTest, JsonLinesSayWhenEachEventWasSent) {
    using engine::JsonLinesAnalyticsSink;
    struct Case {
        int64_t millis;
        const char* text;
    };
    // Milliseconds are padded to three digits, so 1 becomes .001 and 120 keeps its zero. The 2028
    // row is the last millisecond of a leap day and must not roll over into March.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {946684799001, "1999-12-31T23:59:59.001Z"},
        {1835481599999, "2028-02-29T23:59:59.999Z"},
        {1798563897120, "2026-12-29T17:04:57.120Z"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonLinesAnalyticsSink::UtcMillisText(c.millis), c.text);
    }

    // The run's milliseconds count from the sink's opening on its clock, not from the clock's epoch.
    auto path =
        std::filesystem::temp_directory_path() / ("analytics_sent_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    // The time is set before the sink opens, since opening fixes the zero of run_ms. After 0.25 s
    // the first event reads .120 + .250 = .370 with run_ms 250; 4.5 s later the second reads
    // 17:05:01.870 with 4750.
    clock.SetMillis(1798563897120);
    {
        JsonLinesAnalyticsSink sink(path.string(), &clock);
        ASSERT_TRUE(sink.IsOpen());
        clock.AdvanceSeconds(0.25);
        sink.LogEvent("loading_start", {{"id", std::string("a")}});
        clock.AdvanceSeconds(4.5);
        sink.LogEvent("loading_end", {{"loading_time", 4.5}});
    }
    std::ifstream in(path);
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    // The event's own fields stay first and unchanged; the time follows them.
    EXPECT_EQ(
        l1,
        R"({"event":"loading_start","params":{"id":"a"},"sent_at":"2026-12-29T17:04:57.370Z","run_ms":250})");
    EXPECT_EQ(
        l2,
        R"({"event":"loading_end","params":{"loading_time":4.5},"sent_at":"2026-12-29T17:05:01.870Z","run_ms":4750})");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace kestro
