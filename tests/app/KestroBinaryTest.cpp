// Runs the real executable the way a player or CI would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/SqliteKeyValueStore.h"
#include "support/RunCommand.h"
#include "support/TutorialDoneDataDir.h"

namespace {

using kestro::engine::JsonLinesAnalyticsSink;
using RunResult = kestro::testing::CommandResult;

// Tests launch the built executable as a separate process and judge it from outside: by exit
// status, console output, and the files left in its data folder, chiefly the analytics log and the
// SQLite store. Short runs go through RunKestro, which returns once the game has ended. Tests that
// act on a running game fork it, poll the analytics log until a boot event shows up, and then
// start a rival or send a signal. Status 2 stands for a refused command line, 3 for a data folder
// the game cannot use, and 1 for a script step it cannot read.
RunResult RunKestro(const std::string& args) { return kestro::testing::RunCommand(std::string(KESTRO_BINARY) + " " + args); }

// The process id keeps test processes that run side by side apart, and the name keeps tests within
// one process apart: "boot" in process 4321 gives kestro-test-boot-4321. The caller removes the
// folder.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("kestro-test-" + std::string(name) + "-" +
                                                         std::to_string(::getpid()));
    // A failed ASSERT leaves a test before its own cleanup, and the loops below reuse one name, so
    // leftovers are cleared first. A stale store would turn a first run into a later one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Reads one JSON document per line and keeps the key order, which some tests compare. A missing
// file gives an empty list, so callers check the size before they use front() or an index.
std::vector<kestro::engine::OrderedJson> ReadEvents(const std::filesystem::path& file) {
    std::vector<kestro::engine::OrderedJson> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto j = kestro::engine::ParseOrderedJson(line);
        // ASSERT_TRUE works only in functions that return void, so a bad line is recorded as a
        // failure here and then skipped.
        EXPECT_TRUE(j.has_value()) << "not JSON: " << line;
        if (j) events.push_back(*j);
    }
    return events;
}

TEST(KestroBinary, HeadlessBootReportsLoadingToTheAnalyticsLog) {
    auto dir = TempDir("boot");
    RunResult r = RunKestro("--headless --frames 600 --seed 3 --data-dir " + dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto events = ReadEvents(dir / "analytics.jsonl");
    // Guards front() below, which is undefined on an empty list. A start and an end event make
    // two.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front()["event"], "loading_start");
    auto id = events.front()["params"]["loading_sequence_id"];
    ASSERT_TRUE(id.is_string());
    EXPECT_EQ(id.get<std::string>().size(), 36u);
    // Without this flag a log that lacks loading_end would pass, since none of the checks in the
    // loop would run.
    bool ended = false;
    for (auto& e : events)
        if (e["event"] == "loading_end") {
            ended = true;
            EXPECT_EQ(e["params"]["loading_sequence_id"], id);
            // A JSON number without fraction or exponent parses as an integer and fails this
            // check: the time has to be written as 2.0, not 2.
            EXPECT_TRUE(e["params"]["loading_time"].is_number_float());
            // Parameters keep their order.
            EXPECT_EQ(e["params"].begin().key(), "loading_sequence_id");
        }
    EXPECT_TRUE(ended);
    std::filesystem::remove_all(dir);
}

TEST(KestroBinary, EachAnalyticsLineSaysWhenItWasSent) {
    auto dir = TempDir("sent-at");
    kestro::engine::SystemClock clock;
    // Whole seconds around the run: the file's times are milliseconds within them.
    const std::string before = JsonLinesAnalyticsSink::UtcMillisText(clock.UtcNowSeconds() * 1000);
    RunResult r = RunKestro("--headless --frames 300 --seed 3 --data-dir " + dir.string());
    // The clock gives whole seconds, so one is added. A line sent at 12.650 while the clock reads
    // 12 would lie above 12.000 but stays below 13.000.
    const std::string after = JsonLinesAnalyticsSink::UtcMillisText((clock.UtcNowSeconds() + 1) * 1000);
    ASSERT_EQ(r.status, 0) << r.output;
    auto events = ReadEvents(dir / "analytics.jsonl");
    ASSERT_GE(events.size(), 2u);
    int64_t lastRun = 0;
    // An empty text orders before every other, so the first event passes the comparison with its
    // predecessor.
    std::string lastSent;
    for (auto& e : events) {
        SCOPED_TRACE(e.dump());
        std::vector<std::string> keys;
        for (auto& [k, v] : e.items()) keys.push_back(k);
        // The whole list is compared, so an extra key, a missing one or a changed order fails.
        EXPECT_EQ(keys, (std::vector<std::string>{"event", "params", "sent_at", "run_ms"}));
        // The type checks are fatal because get() below throws on a value of another type.
        ASSERT_TRUE(e["sent_at"].is_string());
        ASSERT_TRUE(e["run_ms"].is_number_integer());
        std::string sent = e["sent_at"].get<std::string>();
        int64_t run = e["run_ms"].get<int64_t>();
        // ISO 8601 texts of one length order as their times do.
        EXPECT_EQ(sent.size(), before.size());
        EXPECT_GE(sent, before);
        EXPECT_LE(sent, after);
        // Neighbouring events may share a millisecond, so equal values are allowed here and for
        // run_ms.
        EXPECT_GE(sent, lastSent);
        EXPECT_GE(run, lastRun);
        lastSent = sent;
        lastRun = run;
    }
    std::filesystem::remove_all(dir);
}

// Both runs use the same arguments and folder. The analytics log is read only after the second,
// and finding two loading_start events in it also shows that a run appends to the log instead of
// starting it afresh.
TEST(KestroBinary, SecondRunFindsWhatTheFirstStored) {
    auto dir = TempDir("restart");
    std::string args = "--headless --frames 120 --seed 5 --data-dir " + dir.string();
    ASSERT_EQ(RunKestro(args).status, 0);
    {
        // The enclosing block ends this connection to the store before the second run opens the
        // same file.
        kestro::engine::SystemClock clock;
        auto opened = kestro::engine::SqliteKeyValueStore::Open((dir / "kestro.db").string(), clock);
        ASSERT_TRUE(opened.store) << opened.result.message;
        // The marker tells later runs from the first; the quit moment is recorded for the next start.
        EXPECT_EQ(opened.store->Get("QuelloryStorage_InUse").value_or(""), "true");
        EXPECT_TRUE(opened.store->HasKey("AppKillDetection.Timestamp_quit"));
    }
    ASSERT_EQ(RunKestro(args).status, 0);
    auto events = ReadEvents(dir / "analytics.jsonl");
    std::vector<kestro::engine::OrderedJson> starts;
    for (auto& e : events)
        if (e["event"] == "loading_start") starts.push_back(e["params"]);
    // Exactly one start per run; this also guards the two indexes below.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].size(), 1u);  // a first run has no previous-run record
    std::vector<std::string> keys;
    for (auto& [k, v] : starts[1].items()) keys.push_back(k);
    // The previous run's quit moment, stored as checked above, is what lets the second start
    // report these extra parameters, in this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"loading_sequence_id", "current_timestamp_utc", "quit_timestamp_utc",
                                              "seconds_since_quit"}));
    EXPECT_TRUE(starts[1]["seconds_since_quit"].is_number_integer());
    std::filesystem::remove_all(dir);
}

// A file that exists but does not parse is a failed fetch and the game still loads, whereas a path
// to no file is refused with status 2 in the CommandLine test.
TEST(KestroBinary, MalformedRemoteDocumentIsReportedAndTheGameRunsOn) {
    auto dir = TempDir("remote");
    {
        // The text breaks off after the colon, so it is not valid JSON. The temporary stream
        // closes at the end of the statement, which puts the text on disk before the game starts.
        std::ofstream(dir / "rc.json") << "{\"kestro_limit_per_match_player\": ";
    }
    RunResult r = RunKestro("--headless --frames 60 --data-dir " + dir.string() + " --remote-config " +
                            (dir / "rc.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    bool failure = false, ended = false;
    for (auto& e : ReadEvents(dir / "analytics.jsonl")) {
        // Stays false when no such event was logged, so a fetch that goes unreported fails the
        // test too.
        if (e["event"] == "remote_config_fetch") failure = e["params"]["status"] == "failure";
        if (e["event"] == "loading_end") ended = true;
    }
    EXPECT_TRUE(failure);
    EXPECT_TRUE(ended);
    std::filesystem::remove_all(dir);
}

// Waits (a bounded time) until the file holds `needle`.
bool WaitForText(const std::filesystem::path& file, const std::string& needle) {
    // 400 tries with 50 ms between them give about 20 seconds.
    for (int i = 0; i < 400; ++i) {
        // Opened anew each time: the file may not exist yet, which reads as empty text, and it
        // grows while the game runs.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(needle) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(KestroBinary, ASecondGameOnTheSameDataFolderRefusesToStart) {
    auto dir = TempDir("second");
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // Quiet, and long enough to still run when the second game starts; killed below.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(KESTRO_BINARY, KESTRO_BINARY, "--headless", "--frames", "2000000000", "--data-dir",
                dir.c_str(), nullptr);
        ::_exit(127);
    }
    // Once the first game has logged its loading it is using the folder. Without this wait the
    // second could get there first and be the one let in.
    ASSERT_TRUE(WaitForText(dir / "analytics.jsonl", "loading_start")) << "the first game did not start";
    // Returns only when the second game has ended, so the first is alive during the whole attempt
    // and is killed afterwards.
    RunResult second = RunKestro("--headless --frames 60 --data-dir " + dir.string());
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(second.status, 3) << second.output;
    EXPECT_NE(second.output.find("another game"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("could not be saved"), std::string::npos) << second.output;
    // Nothing of the first game's store was moved or replaced.
    for (auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    std::filesystem::remove_all(dir);
}

TEST(KestroBinary, AGameThatCannotWriteItsStoreRefusesToStart) {
    // Root writes everywhere, so under root the game runs as "nobody", for whom the folder is read-only.
    const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    struct Case {
        const char* label;
        bool storeExists;
    };
    // With an empty folder the game would have to create its store; with the store present it
    // would have to write to an existing one. Both have to end in the same refusal.
    for (const Case& c : {Case{"empty read-only folder", false}, Case{"read-only folder and store", true}}) {
        SCOPED_TRACE(c.label);
        auto dir = TempDir("readonly");
        if (c.storeExists) {
            // A normal run makes the store while the folder can still be written.
            ASSERT_EQ(RunKestro("--headless --frames 30 --data-dir " + dir.string()).status, 0);
        }
        // 0444 on the files and 0555 on the folder leave reading and listing possible, so only
        // writing fails.
        for (auto& e : std::filesystem::directory_iterator(dir)) ::chmod(e.path().c_str(), 0444);
        ::chmod(dir.c_str(), 0555);
        // Calls RunCommand directly because the setpriv prefix has to stand before the executable.
        RunResult r = kestro::testing::RunCommand(as + KESTRO_BINARY + " --headless --frames 30 --data-dir " +
                                                  dir.string());
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(r.status, 3) << r.output;
        EXPECT_NE(r.output.find("cannot start"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("writable"), std::string::npos) << r.output;
        // Works because the folder got its write permission back above; an ordinary user cannot
        // delete entries from a folder without it.
        std::filesystem::remove_all(dir);
    }
}

TEST(KestroBinary, AnAnalyticsLogThatCannotBeWrittenIsOnlyAWarning) {
    auto dir = TempDir("analytics");
    // Opening a folder for writing fails for root as well, so this needs no change of user or
    // permissions.
    std::filesystem::create_directories(dir / "analytics.jsonl");  // a folder where the log should be
    RunResult r = RunKestro("--headless --frames 120 --seed 5 --data-dir " + dir.string());
    // Unlike an unusable store, which ends the game with status 3, a lost log lets the run finish.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("analytics log"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(KestroBinary, CommandLine) {
    RunResult help = RunKestro("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--frames", "--data-dir", "--seed", "--remote-config"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;

    struct Case {
        const char* args;
        const char* message;
    };
    // The remote-config cases carry a frame limit, so that if one were accepted the game would end
    // after a frame with another status instead of running on.
    for (const Case& c : {Case{"--bogus", "unknown option --bogus"}, Case{"--frames", "--frames needs"},
                          Case{"--frames ten", "whole number"}, Case{"--seed x", "whole number"},
                          Case{"--remote-config http://example.com/rc.json --headless --frames 1", "--remote-config"},
                          Case{"--remote-config /no/such/file.json --headless --frames 1", "--remote-config"}}) {
        SCOPED_TRACE(c.args);
        RunResult r = RunKestro(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("usage:"), std::string::npos);
    }
}

TEST(KestroBinary, ScriptsThatAreNoScriptsAreRefused) {
    auto dir = TempDir("tooling");
    std::filesystem::create_directories(dir / "folder");
    // Leaves a file of zero bytes. The next one has content but no step, and both have to give the
    // same message.
    std::ofstream(dir / "empty.txt").close();
    std::ofstream(dir / "comments.txt") << "# nothing to do\n\n";
    std::ofstream(dir / "long-wait.txt") << "wait 1f\n# a day and a bit\nwait 1e300s\n";
    // Every ordered comparison with NaN is false, so a check such as "greater than the limit"
    // alone would let it through.
    std::ofstream(dir / "nan-wait.txt") << "wait nan\n";
    struct Case {
        std::string args;
        // A script file that cannot be used counts as a command-line error, 2; one that opens but
        // holds an unreadable step gives 1.
        int status;
        const char* message;
    };
    // The game gets a subfolder of its own, so its files do not mix with the scripts. The trailing
    // space separates the options added below.
    const std::string run = "--headless --frames 600 --data-dir " + (dir / "data").string() + " ";
    // /dev/null would read as empty, yet it has to be refused for its kind and not for having no
    // steps. The '' pairs reach the game as empty arguments.
    const Case cases[] = {
        {run + "--script " + (dir / "folder").string(), 2, "not a regular file"},
        {run + "--script /dev/null", 2, "not a regular file"},
        {run + "--script " + (dir / "empty.txt").string(), 2, "the script has no steps"},
        {run + "--script " + (dir / "comments.txt").string(), 2, "the script has no steps"},
        {run + "--script " + (dir / "missing.txt").string(), 2, "no such file"},
        {run + "--script ''", 2, "--script needs a file, not an empty value"},
        {"--headless --frames 1 --data-dir ''", 2, "--data-dir needs a folder, not an empty value"},
        {run + "--script " + (dir / "long-wait.txt").string(), 1, "line 3: cannot read step: wait 1e300s"},
        {run + "--script " + (dir / "nan-wait.txt").string(), 1, "line 1: cannot read step: wait nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = RunKestro(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(dir);
}

// Starts the game with these arguments, its output going to `log`; the process id.
pid_t StartKestro(const std::vector<std::string>& args, const std::filesystem::path& log) {
    // Made before the fork: the child of a threaded process only opens, duplicates and executes.
    std::vector<char*> argv{const_cast<char*>(KESTRO_BINARY)};
    // These pointers refer to the strings in args and copy nothing. The casts only meet the
    // signature of execv, which does not write to the texts.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the list by this null.
    argv.push_back(nullptr);
    // Another thread could hold the allocator's lock at the moment of the fork, and a child that
    // then allocates would wait for good.
    std::string logPath = log.string();
    pid_t pid = fork();
    // The parent returns here, also with -1 when the fork failed, so callers check for a positive
    // id.
    if (pid != 0) return pid;
    int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both streams share one open file and thus one write position, so neither overwrites the
    // other.
    dup2(fd, 1);
    dup2(fd, 2);
    execv(KESTRO_BINARY, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output the child
    // inherited from the test process.
    _exit(127);
}

// The raw wait status once the process ends, or nullopt after `limit` (the process is then killed).
std::optional<int> WaitFor(pid_t pid, std::chrono::seconds limit) {
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
        int status = 0;
        // With WNOHANG the call returns 0 while the process runs. When it returns the id, the
        // process has been reaped and its status cannot be fetched again.
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait ends; it collects the process so that no zombie stays
    // behind.
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// A file that does not exist yet reads as empty, so callers can poll before the game has created
// it.
bool FileHas(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str().find(text) != std::string::npos;
}

// Waits (a bounded time) until the game started on `dir` has booted, then sends it `sig` after `settle`
// more; what came of it.
struct Signalled {
    // When false, the game ended before the signal and status holds how it ended by itself.
    bool ranUntilSignalled = false;
    std::optional<int> status;  // the raw wait status; nullopt when the game did not end
    std::string output;
};

Signalled SignalOnceBooted(pid_t pid, const std::filesystem::path& dir, const std::filesystem::path& log,
                           int sig, std::chrono::milliseconds settle = std::chrono::milliseconds(0)) {
    Signalled s;
    // Gives up after 20 seconds without reporting it; the signal is then sent to a game that has
    // not logged loading_end.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !FileHas(dir / "analytics.jsonl", "loading_end") && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(settle);
    int early = 0;
    // 0 means still running. Any other result for this child means it has ended, with its status
    // in early.
    s.ranUntilSignalled = waitpid(pid, &early, WNOHANG) == 0;
    if (s.ranUntilSignalled) kill(pid, sig);
    // A child already reaped must not go to WaitFor, which would find nothing to collect and wait
    // out its limit.
    s.status = s.ranUntilSignalled ? WaitFor(pid, std::chrono::seconds(20)) : std::optional<int>(early);
    // Read after the wait, so that the last words of the game are in the log.
    std::ifstream out(log);
    s.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    return s;
}

TEST(KestroBinary, QuitSignalsEndTheRunAsClosingTheWindowDoes) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        auto dir = TempDir("signal");
        // Far more frames than the test waits for: the signal always lands in the middle of the run.
        pid_t pid =
            StartKestro({"--headless", "--frames", "2000000000", "--seed", "9", "--data-dir", dir.string()},
                        dir / "out.txt");
        ASSERT_GT(pid, 0);
        // Whole seconds taken after the launch and before the signal, so the quit moment stored
        // later cannot be smaller.
        int64_t started = kestro::engine::SystemClock().UtcNowSeconds();
        // Signalled once the game has booted and is playing frames.
        Signalled run = SignalOnceBooted(pid, dir, dir / "out.txt", sig);
        ASSERT_TRUE(run.ranUntilSignalled) << "the game ended before it was signalled";
        std::optional<int> status = run.status;
        ASSERT_TRUE(status.has_value()) << "the game did not end after the signal";
        const std::string& output = run.output;
        // True only for a process that exited by itself. The default action of these signals would
        // end it without an exit status, so this shows that the game handles them.
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself\n" << output;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << output;
        // Closed cleanly: the write-ahead log was folded back into the store.
        EXPECT_FALSE(std::filesystem::exists(dir / "kestro.db-wal"));
        kestro::engine::SystemClock clock;
        auto opened = kestro::engine::SqliteKeyValueStore::Open((dir / "kestro.db").string(), clock);
        ASSERT_TRUE(opened.store) << opened.result.message;
        auto quit = opened.store->Get("AppKillDetection.Timestamp_quit");
        ASSERT_TRUE(quit.has_value());
        EXPECT_GE(std::stoll(*quit), started);
        EXPECT_EQ(opened.store->Get("QuelloryStorage_InUse").value_or(""), "true");
        // Closes the connection before the folder is deleted beneath it.
        opened.store.reset();
        std::filesystem::remove_all(dir);
    }
}

// Searches on from the next character, so overlapping hits count: "aa" occurs twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(KestroBinary, WithoutADisplayTheGameSaysSoOnceAndRunsUntilStopped) {
    auto dir = TempDir("no-display");
    // The child takes the environment as it is at the fork.
    std::vector<std::pair<std::string, std::string>> saved;
    // The value is copied into a string, because the pointer from getenv need not stay valid after
    // unsetenv.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    // Neither --headless nor a frame limit is given, so only the signal is meant to end this run.
    pid_t pid = StartKestro({"--seed", "4", "--data-dir", dir.string()}, dir / "out.txt");
    // The child already has its own copy of the environment. Restoring comes before the first
    // ASSERT, so a failure cannot leave later tests without these variables.
    for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    ASSERT_GT(pid, 0);
    // Past the boot and a while on the home screen: the notice was said at the start and not again.
    Signalled run = SignalOnceBooted(pid, dir, dir / "out.txt", SIGTERM, std::chrono::milliseconds(500));
    const std::string& output = run.output;
    ASSERT_TRUE(run.ranUntilSignalled) << "the game ended by itself\n" << output;
    ASSERT_TRUE(run.status.has_value()) << "the game did not end after SIGTERM";
    ASSERT_TRUE(WIFEXITED(*run.status)) << output;
    EXPECT_EQ(WEXITSTATUS(*run.status), 0) << output;
    EXPECT_EQ(Occurrences(output, "no display"), 1u) << output;
    EXPECT_NE(output.find("--screenshot"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Counts lines and not hits, unlike Occurrences: a line that holds the text twice counts once.
size_t CountLines(const std::string& text, const std::string& needle) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

TEST(KestroBinary, ASoundSystemThatCannotOpenIsOneLineOfOurOwn) {
    auto dir = TempDir("nosound");
    // ALSA configured with a card that no machine has: its own messages would go to the console.
    std::ofstream(dir / "asound.conf") << "pcm.!default { type hw card kestro_no_such_card }\n";
    // Both display variables are dropped so that the run opens no window, and the frame limit ends
    // it.
    RunResult r = kestro::testing::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" +
        (dir / "asound.conf").string() + " " + KESTRO_BINARY + " --frames 30 --data-dir " +
        (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    // The ALSA library starts its own error lines with this text, so none may get through; the
    // game's single line below takes their place.
    EXPECT_EQ(CountLines(r.output, "ALSA lib"), 0u) << r.output;
    EXPECT_EQ(CountLines(r.output, "sounds stay silent"), 1u) << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(KestroBinary, TheNetworkLibraryLoadsOnlyForARunThatGoesOnline) {
    auto dir = TempDir("offline");
    // The dynamic loader names every library it maps, at start and later.
    auto run = [&](const std::string& args) {
        return kestro::testing::RunCommand("env LD_DEBUG=files " + std::string(KESTRO_BINARY) +
                                           " --headless " + args + " --data-dir " + (dir / "data").string());
    };
    RunResult offline = run("--frames 120");
    // The loader's trace is long, so a failure shows only its last 2000 characters. The min keeps
    // the unsigned subtraction from wrapping: an output of 300 characters gives offset 0.
    ASSERT_EQ(offline.status, 0) << offline.output.substr(offline.output.size() -
                                                          std::min<size_t>(2000, offline.output.size()));
    EXPECT_EQ(CountLines(offline.output, "file=libcurl"), 0u);
    // An address to fetch from: the library is there when it is needed.
    RunResult online = run("--frames 5 --remote-config https://127.0.0.1:9/rc.json");
    // The exit status is left unchecked, since only the mapping of the library matters here and
    // not whether the fetch succeeds.
    EXPECT_GT(CountLines(online.output, "file=libcurl"), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(KestroBinary, TheStartupReportTimesHomeAndHomeFitsInTwentyMegabytes) {
    auto dir = TempDir("report");
    kestro::testing::TutorialDoneDataDir(dir);
    std::string args = "--headless --seed 4 --data-dir " + dir.string();
    ASSERT_EQ(RunKestro(args + " --frames 10").status, 0);  // a returning player's store
    RunResult r = RunKestro(args + " --frames 300 --startup-report");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(CountLines(r.output, "first tap on home accepted"), 1u) << r.output;
    // VmHWM is the peak resident size that Linux keeps for a process, in kB.
    size_t at = r.output.find("(VmHWM ");
    ASSERT_NE(at, std::string::npos) << r.output;
    // The searched text is 7 characters long, so parsing starts at the number and stops at the
    // first non-digit: "(VmHWM 18432 kB" gives 18432.
    long peakKb = std::stol(r.output.substr(at + 7));
    // A peak this low would mean that the figure is missing, zero or in another unit, and it would
    // pass the upper limit unnoticed.
    EXPECT_GT(peakKb, 1024);
#if defined(__SANITIZE_ADDRESS__)
    std::cout << "peak resident " << peakKb << " kB (sanitized: shadow memory, no limit)\n";
#elif !defined(__OPTIMIZE__)
    // The budget is the shipped build's: an unoptimised one carries several megabytes more code.
    std::cout << "peak resident " << peakKb << " kB (unoptimised build: no limit)\n";
#else
    // The limit is 20480 kB: 18432 passes and 20481 fails.
    EXPECT_LE(peakKb, 20 * 1024) << r.output;
#endif
    std::filesystem::remove_all(dir);
}

}  // namespace
