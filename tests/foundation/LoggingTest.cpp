/*
 * Follows a log call from its channel to the places it can end up: the engine log, the registered
 * sinks and the crash reporter. The fixture registers the engine-log sink, whose output is
 * recorded as lines, while the world's own recorder fills world->logs. A channel minimum filters
 * the engine log alone, so several tests compare the two records. Setting a minimum writes an
 * engine line of its own, which is why tests that count lines clear them first.
 */
#include <atomic>
#include <thread>

#include "foundation/Logging.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using engine::EngineLogLevel;
using testing::GameTest;

class LoggingTest : public GameTest {
  protected:
    LogUtils& logging = ctx.logging;
    // A reference into the world's recorder, not a copy: clearing it empties what the engine-log
    // sink has written so far.
    std::vector<engine::RecordingEngineLog::Line>& lines = world->engineLines.lines;
    // Kept as a member so the sink stays registered during the test; resetting it takes the sink
    // away.
    Subscription engineSink = logging.AddEngineLogSink();
};

TEST_F(LoggingTest, EngineLinesCarryTheChannelAndSubChannels) {
    struct Case {
        std::vector<std::string> subs;
        const char* line;
    };
    // Without sub-channels the second bracket is left out entirely; several of them share one
    // bracket, joined by a comma and a space.
    const Case cases[] = {
        {{}, "[CORE] text"},
        {{"a"}, "[CORE] [a] text"},
        {{"a", "b"}, "[CORE] [a, b] text"},
    };
    logging.Core().SetLogLevel(LogSeverity::Debug);
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        // On the first pass this drops the line SetLogLevel wrote, later the line of the previous
        // case. Otherwise the count of one below would fail.
        lines.clear();
        logging.Core().Log([] { return std::string("text"); }, LogSeverity::Info, c.subs);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.line);
    }
    // The formatter turns the channel name into capitals itself, so callers pass it in its normal
    // spelling.
    EXPECT_EQ(LogUtils::FormatEngineLine("Kestro", {}, "x"), "[KESTRO] x");
}

TEST_F(LoggingTest, SeveritiesGoToTheMatchingEngineOutput) {
    // Debug is the lowest severity in the table, so no case is filtered out and only the mapping
    // is tested.
    logging.Systems().SetLogLevel(LogSeverity::Debug);
    struct Case {
        LogSeverity severity;
        EngineLogLevel output;
    };
    // Eight severities fold into three engine levels: up to Notice they are Info, Warning stands
    // alone, and from Error upwards they are all Error.
    const Case cases[] = {
        {LogSeverity::Debug, EngineLogLevel::Info},  {LogSeverity::Info, EngineLogLevel::Info},
        {LogSeverity::Notice, EngineLogLevel::Info}, {LogSeverity::Warning, EngineLogLevel::Warning},
        {LogSeverity::Error, EngineLogLevel::Error}, {LogSeverity::Critical, EngineLogLevel::Error},
        {LogSeverity::Alert, EngineLogLevel::Error}, {LogSeverity::Emergency, EngineLogLevel::Error},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(LogSeverityName(c.severity));
        lines.clear();
        logging.Systems().Log("m", c.severity);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.output);
        EXPECT_EQ(lines[0].text, "[SYSTEMS] m");
    }
}

TEST_F(LoggingTest, ChannelMinimumDecidesWhatReachesTheEngineLog) {
    EXPECT_FALSE(logging.ChannelLogLevelOpen(LogSeverity::Emergency, "Storage"));  // no minimum: closed
    logging.Storage().SetLogLevel(LogSeverity::Warning);
    // The change is announced at Info although the channel's new minimum is Warning, so the
    // announcement does not pass through the channel's own filter.
    EXPECT_TRUE(world->engineLines.Contains("[SetChannelLogLevel] Storage = Warning", EngineLogLevel::Info));
    EXPECT_FALSE(logging.ChannelLogLevelOpen(LogSeverity::Notice, "Storage"));
    // The minimum is inclusive: Notice, one step below, is refused while Warning itself passes.
    EXPECT_TRUE(logging.ChannelLogLevelOpen(LogSeverity::Warning, "Storage"));
    EXPECT_TRUE(logging.ChannelLogLevelOpen(LogSeverity::Alert, "Storage"));
    EXPECT_FALSE(logging.ChannelLogLevelOpen(LogSeverity::Alert, "Core"));  // per channel

    lines.clear();
    logging.Storage().Log("quiet", LogSeverity::Info);
    logging.Storage().Log("loud", LogSeverity::Warning);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[STORAGE] loud");
    // Sinks still hear everything; only the engine log is filtered.
    EXPECT_TRUE(world->Logged("quiet", "Storage", LogSeverity::Info));
}

TEST_F(LoggingTest, ClosedChannelWritesNothingButTheCrashReporterHearsExceptions) {
    lines.clear();
    logging.Time().Log("an error", LogSeverity::Emergency);
    // The crash reporter is reached whether or not the channel is open. The Emergency message
    // above is no exception, so only this call adds to the reporter's list.
    logging.Time().Exception(std::runtime_error("boom"), LogSeverity::Error);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(world->crash.exceptions.size(), 1u);
    EXPECT_NE(world->crash.exceptions[0].find("boom"), std::string::npos);
    EXPECT_TRUE(world->Logged("boom", "Time", LogSeverity::Error));  // the sinks get it too
}

TEST_F(LoggingTest, ExceptionsAreWrittenInTheirOwnFormAtChannelMinimumError) {
    logging.Core().SetLogLevel(LogSeverity::Error);
    lines.clear();
    logging.Core().Exception(std::runtime_error("boom"), LogSeverity::Error);
    logging.Core().Exception(std::runtime_error("bang"), LogSeverity::Alert, "while saving");
    ASSERT_EQ(lines.size(), 2u);  // once each: the engine-log sink does not write them again
    EXPECT_EQ(lines[0].level, EngineLogLevel::Error);
    // The DevMessage part appears only when a message is passed, as in the second call. The
    // StackTrace heading is printed even though no trace follows it.
    EXPECT_EQ(lines[0].text, "Exception(std::runtime_error) Exception Message:boom\n---\nStackTrace\n");
    EXPECT_EQ(
        lines[1].text,
        "Exception(std::runtime_error) DevMessage:while saving Exception Message:bang\n---\nStackTrace\n");

    ASSERT_FALSE(world->logs.empty());
    // The recorder appends, so the last entry belongs to the second call. Its exception keeps
    // "bang" apart from the developer message.
    const LogData& last = world->logs.back();
    ASSERT_TRUE(last.exception.has_value());
    EXPECT_EQ(last.exception->message, "bang");
    EXPECT_EQ(last.severity, LogSeverity::Alert);

    logging.Core().SetLogLevel(LogSeverity::Critical);  // errors no longer open
    lines.clear();
    // The severity passed equals the minimum and the exception is still not written. What counts
    // for exceptions is whether Error is open on the channel, not the severity of the call.
    logging.Core().Exception(std::runtime_error("hidden"), LogSeverity::Critical);
    EXPECT_TRUE(lines.empty());
}

TEST_F(LoggingTest, MessageIsBuiltAtMostOnceAndNotAtAllWithoutSinks) {
    logging.Core().SetLogLevel(LogSeverity::Debug);
    // Counts runs of the message function: the comma expression raises it first and then yields
    // the text.
    int built = 0;
    // This sink asks for the text and drops it, which makes it a real consumer; text is built on
    // demand, so a sink that never asked would prove nothing.
    auto extra = logging.AddSink([](const LogData& d) { d.GetMessage(); });
    // Three consumers: the fixture's recorder (which keeps a copy), the engine-log sink and this one.
    logging.Core().Log([&] { return ++built, std::string("costly"); }, LogSeverity::Info);
    EXPECT_EQ(built, 1);
    world->logs.back().GetMessage();  // the kept copy shares the built text
    EXPECT_EQ(built, 1);

    // All three sinks have to go, because one that remains could still ask for the text.
    extra.Reset();
    engineSink.Reset();
    world->logSink.Reset();
    EXPECT_FALSE(logging.HasSinks());
    // Emergency is far above the Debug minimum, so severity cannot be the reason the function is
    // not run; the absence of sinks is.
    logging.Core().Log([&] { return ++built, std::string("costly"); }, LogSeverity::Emergency);
    EXPECT_EQ(built, 1);
}

TEST_F(LoggingTest, OnMainVariantsRunInTheNextFrame) {
    world->logs.clear();
    std::thread worker([&] {
        logging.Kestro().LogOnMain([] { return std::string("from worker"); }, LogSeverity::Info);
        logging.Kestro().ExceptionOnMain(ExceptionInfo{"Exception", "worker failed", ""}, LogSeverity::Error);
    });
    // After the join both calls have returned, so an empty record shows that the entries are
    // waiting for the main thread and not that the worker is late.
    worker.join();
    EXPECT_TRUE(world->logs.empty());
    world->Frames(1);
    EXPECT_TRUE(world->Logged("from worker", "Kestro", LogSeverity::Info));
    EXPECT_TRUE(world->Logged("worker failed", "Kestro", LogSeverity::Error));
}

TEST_F(LoggingTest, LoggingFromSeveralThreadsDeliversEveryMessage) {
    world->logSink.Reset();  // the fixture's recorder is for one thread
    // Atomic because the sink runs on whichever thread logs, so increments can overlap.
    std::atomic<int> delivered{0};
    auto counter = logging.AddSink([&](const LogData& d) {
        if (d.channel == "UI") ++delivered;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                logging.UI().Log([] { return std::string("x"); }, LogSeverity::Info);
        });
    for (auto& th : threads) th.join();
    // Four threads with 200 messages each give 800. No frame is run in between, so each Log call
    // must have delivered before its thread ended.
    EXPECT_EQ(delivered.load(), 800);
}

TEST_F(LoggingTest, LegacyLogWritesOnlyWhenItsLevelAllows) {
    LegacyLog legacy(logging);
    lines.clear();
    legacy.Message("hidden", "Game", 0);  // the game's calls use level 0; the default level is 1
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(world->crash.logLines.empty());
    // A call is written when its level is not below _logLevel: 0 against the default 1 was
    // dropped, 0 against 0 passes.
    legacy._logLevel = 0;
    // The crash reporter's copy depends on this switch as well as on the level, and carries the
    // same "Game: shown" text as the engine line.
    legacy._logCrashlytics = true;
    legacy.Message("shown", "Game", 0);
    EXPECT_TRUE(world->engineLines.Contains("Game: shown", EngineLogLevel::Info));
    ASSERT_EQ(world->crash.logLines.size(), 1u);
    EXPECT_EQ(world->crash.logLines[0], "Game: shown");
}

}  // namespace
}  // namespace kestro
