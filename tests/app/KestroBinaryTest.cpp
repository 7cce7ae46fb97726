// Runs the real executable the way a player or CI would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/SqliteKeyValueStore.h"
#include "support/RunCommand.h"

namespace {

using RunResult = kestro::testing::CommandResult;

RunResult RunKestro(const std::string& args) { return kestro::testing::RunCommand(std::string(KESTRO_BINARY) + " " + args); }

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("kestro-test-" + std::string(name) + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<kestro::engine::OrderedJson> ReadEvents(const std::filesystem::path& file) {
    std::vector<kestro::engine::OrderedJson> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto j = kestro::engine::ParseOrderedJson(line);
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
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front()["event"], "loading_start");
    auto id = events.front()["params"]["loading_sequence_id"];
    ASSERT_TRUE(id.is_string());
    EXPECT_EQ(id.get<std::string>().size(), 36u);
    bool ended = false;
    for (auto& e : events)
        if (e["event"] == "loading_end") {
            ended = true;
            EXPECT_EQ(e["params"]["loading_sequence_id"], id);
            EXPECT_TRUE(e["params"]["loading_time"].is_number_float());
            // Parameters keep their order.
            EXPECT_EQ(e["params"].begin().key(), "loading_sequence_id");
        }
    EXPECT_TRUE(ended);
    std::filesystem::remove_all(dir);
}

TEST(KestroBinary, SecondRunFindsWhatTheFirstStored) {
    auto dir = TempDir("restart");
    std::string args = "--headless --frames 120 --seed 5 --data-dir " + dir.string();
    ASSERT_EQ(RunKestro(args).status, 0);
    {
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
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].size(), 1u);  // a first run has no previous-run record
    std::vector<std::string> keys;
    for (auto& [k, v] : starts[1].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"loading_sequence_id", "current_timestamp_utc", "quit_timestamp_utc",
                                              "seconds_since_quit"}));
    EXPECT_TRUE(starts[1]["seconds_since_quit"].is_number_integer());
    std::filesystem::remove_all(dir);
}

TEST(KestroBinary, MalformedRemoteDocumentIsReportedAndTheGameRunsOn) {
    auto dir = TempDir("remote");
    {
        std::ofstream(dir / "rc.json") << "{\"kestro_limit_per_match_player\": ";
    }
    RunResult r = RunKestro("--headless --frames 60 --data-dir " + dir.string() + " --remote-config " +
                            (dir / "rc.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    bool failure = false, ended = false;
    for (auto& e : ReadEvents(dir / "analytics.jsonl")) {
        if (e["event"] == "remote_config_fetch") failure = e["params"]["status"] == "failure";
        if (e["event"] == "loading_end") ended = true;
    }
    EXPECT_TRUE(failure);
    EXPECT_TRUE(ended);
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

}  // namespace
