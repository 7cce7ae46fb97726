#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/Analytics.h"
#include "engine/EngineLog.h"
#include "engine/PrivateFile.h"
#include "engine/TempDir.h"

namespace kestro::engine {
namespace {

namespace fs = std::filesystem;
using kestro::testing::TempDir;

fs::perms ModeOf(const fs::path& p) {
    return fs::status(p).permissions() & fs::perms::all;
}

// The data folder and what the game writes in it are the player's only, even under umask 0.
TEST(PrivateFileTest, FoldersAndLogsAreCreatedForTheOwnerOnly) {
    TempDir dir;
    const mode_t old = ::umask(0);
    const fs::path data = dir.Path() / "share" / "kestro";
    std::string error;
    ASSERT_TRUE(CreatePrivateDirectories(data.string() + "/", &error)) << error;
    EXPECT_EQ(ModeOf(dir.Path() / "share"), fs::perms::owner_all);
    EXPECT_EQ(ModeOf(data), fs::perms::owner_all);
    EXPECT_TRUE(CreatePrivateDirectories(data.string()));  // already there

    {
        JsonLinesAnalyticsSink sink((data / "analytics.jsonl").string());
        ASSERT_TRUE(sink.IsOpen());
        sink.LogEvent("e", {});
    }
    FileCrashReporter crash((data / "crash.log").string());
    crash.Log("a line");
    const auto rw = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(ModeOf(data / "analytics.jsonl"), rw);
    EXPECT_EQ(ModeOf(data / "crash.log"), rw);

    // An existing file keeps its content: the log appends.
    JsonLinesAnalyticsSink again((data / "analytics.jsonl").string());
    again.LogEvent("f", {});
    EXPECT_EQ(TempDir::Read((data / "analytics.jsonl").string()),
              "{\"event\":\"e\",\"params\":{}}\n{\"event\":\"f\",\"params\":{}}\n");
    ::umask(old);

    // A file where the folder should be is not a folder to use.
    TempDir::Write(dir.File("plain"), "x");
    EXPECT_FALSE(CreatePrivateDirectories(dir.File("plain"), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kestro::engine
