#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TempDir.h"

namespace kestro::engine {
namespace {

using Status = SqliteOpenResult::Status;
using kestro::testing::TempDir;
namespace fs = std::filesystem;

class SqliteKeyValueStoreTest : public ::testing::Test {
  protected:
    ManualClock clock;
    TempDir dir;
    std::string file = dir.File("store.db");

    std::unique_ptr<SqliteKeyValueStore> OpenOk(const std::string& path) {
        auto opened = SqliteKeyValueStore::Open(path, clock);
        EXPECT_TRUE(opened.store) << opened.result.message;
        return std::move(opened.store);
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(SqliteKeyValueStoreTest, ValuesRoundTripByteForByteThroughAFile) {
    // Keys and values are bound, never spliced into SQL, so any text survives unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"coins", "120"},
        {"empty", ""},
        {"quote'); DROP TABLE kv; --", "value with ' and \" and ;"},
        {"nul", std::string("a\0b", 3)},
        {"unicode \xC3\xA9\xE2\x82\xAC", "\xF0\x9F\x8E\xB2 dice"},
        {"big", std::string(200000, 'x')},
        {"json", R"({"d":[1,2,3],"cr":0,"ps":[{"n":"A"}]})"},
    };
    {
        auto store = OpenOk(file);
        for (auto& [k, v] : cases) store->Set(k, v);
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenOk(file);
    for (auto& [k, v] : cases) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(store->HasKey(k));
        EXPECT_EQ(store->Get(k), v);
    }
    EXPECT_EQ(store->Keys().size(), cases.size());
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->Get("missing", "fallback"), "fallback");
}

TEST_F(SqliteKeyValueStoreTest, PendingWritesAreVisibleAtOnceButCommittedOnlyByFlush) {
    // A process that dies without closing the store keeps exactly what it flushed.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteKeyValueStore::Open(file, clock).store;
        if (!store) ::_exit(2);
        store->Set("a", "1");
        store->Set("b", "2");
        if (!store->Flush()) ::_exit(3);
        store->Set("a", "changed");
        store->Delete("b");
        store->Set("c", "3");
        // The writer sees its own batch at once.
        bool sees = store->Get("a") == "changed" && !store->HasKey("b") &&
                    store->Keys() == std::vector<std::string>{"a", "c"};
        ::_exit(sees ? 0 : 4);  // no destructors: the second batch is never flushed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = OpenOk(file);
    EXPECT_EQ(store->Get("a"), "1");
    EXPECT_EQ(store->Get("b"), "2");
    EXPECT_FALSE(store->HasKey("c"));
    store->Delete("b");
    store->Set("c", "3");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    store.reset();
    EXPECT_EQ(OpenOk(file)->Keys(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(SqliteKeyValueStoreTest, ReportsCreatedThenOpenedAndUsesWal) {
    {
        auto opened = SqliteKeyValueStore::Open(file, clock);
        EXPECT_EQ(opened.result.status, Status::Created);
        opened.store->Set("k", "v");
        opened.store->Flush();
    }
    auto opened = SqliteKeyValueStore::Open(file, clock);
    EXPECT_EQ(opened.result.status, Status::Opened);
    EXPECT_EQ(opened.store->Get("k"), "v");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(opened.store->Handle(), "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
}

TEST_F(SqliteKeyValueStoreTest, ASecondGameOnTheSameFileIsRefusedAndTheFileLeftAlone) {
    auto first = OpenOk(file);
    first->Set("coins", "10");
    ASSERT_TRUE(first->Flush());
    auto second = SqliteKeyValueStore::Open(file, clock);
    EXPECT_EQ(second.result.status, Status::Failed) << second.result.message;
    EXPECT_FALSE(second.store);
    EXPECT_TRUE(AsideFiles().empty());  // busy is not unreadable
    first.reset();
    EXPECT_EQ(OpenOk(file)->Get("coins"), "10");
}

TEST_F(SqliteKeyValueStoreTest, UnreadableFileIsMovedAsideIntactAndAFreshStoreStarts) {
    std::string sqliteHeaderThenJunk = std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"text", "this is not a database, it is the player's diary"},
        {"header then junk", sqliteHeaderThenJunk},
        {"random bytes", std::string("\x01\x02\x03\xff\xfe\x00\x10", 7) + std::string(5000, '\x55')},
    };
    int64_t seconds = 1767225600;
    for (auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        TempDir::Write(file, bytes);
        clock.SetSeconds(++seconds);
        auto opened = SqliteKeyValueStore::Open(file, clock);
        ASSERT_EQ(opened.result.status, Status::MovedAside) << opened.result.message;
        ASSERT_TRUE(opened.store);
        EXPECT_EQ(opened.result.movedAsidePath, file + ".corrupt-" + std::to_string(seconds));
        EXPECT_EQ(TempDir::Read(opened.result.movedAsidePath), bytes);  // nothing the player had is lost
        EXPECT_NE(opened.result.message.find("unreadable"), std::string::npos);
        EXPECT_TRUE(opened.store->Keys().empty());
        opened.store->Set("k", "v");
        EXPECT_TRUE(opened.store->Flush());
        opened.store.reset();
        EXPECT_EQ(OpenOk(file)->Get("k"), "v");
    }
}

TEST_F(SqliteKeyValueStoreTest, TwoBadStartsInOneSecondKeepBothCopies) {
    TempDir::Write(file, "first bad file");
    ASSERT_EQ(SqliteKeyValueStore::Open(file, clock).result.status, Status::MovedAside);
    TempDir::Write(file, "second bad file");
    ASSERT_EQ(SqliteKeyValueStore::Open(file, clock).result.status, Status::MovedAside);
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{TempDir::Read(aside[0]), TempDir::Read(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(SqliteKeyValueStoreTest, DatabaseWithAForeignTableLayoutIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (id INTEGER, blob BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto opened = SqliteKeyValueStore::Open(file, clock);
    EXPECT_EQ(opened.result.status, Status::MovedAside) << opened.result.message;
    ASSERT_TRUE(opened.store);
    opened.store->Set("k", "v");
    EXPECT_TRUE(opened.store->Flush());
}

TEST_F(SqliteKeyValueStoreTest, UnopenablePathFailsWithoutTouchingAnything) {
    auto opened = SqliteKeyValueStore::Open(dir.File("no-such-folder/store.db"), clock);
    EXPECT_EQ(opened.result.status, Status::Failed);
    EXPECT_FALSE(opened.store);
    EXPECT_FALSE(opened.result.message.empty());
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqliteKeyValueStoreTest, FailedSaveIsReportedRolledBackWholeAndRetriedByTheNextFlush) {
    auto store = OpenOk(file);
    std::vector<std::string> errors;
    store->onError = [&](const std::string& e) { errors.push_back(e); };
    store->Set("a", "1");
    ASSERT_TRUE(store->Flush());

    // The disk refuses one write of the batch (standing in for a full or failing disk).
    sqlite3* db = store->Handle();
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.kv WHEN NEW.key = 'z' "
                           "BEGIN SELECT RAISE(ABORT, 'disk says no'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    store->Set("a", "2");
    store->Set("z", "3");
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("disk says no"), std::string::npos);
    EXPECT_EQ(store->Get("a"), "2");  // still what the game wrote
    EXPECT_EQ(store->PendingCount(), 2u);
    // Nothing of the failed batch reached the file: "a" there is still the last committed value.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'a'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "1");
    sqlite3_finalize(stmt);

    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store->Flush());
    store.reset();
    auto reopened = OpenOk(file);
    EXPECT_EQ(reopened->Get("a"), "2");
    EXPECT_EQ(reopened->Get("z"), "3");
}

TEST_F(SqliteKeyValueStoreTest, ClosingCommitsWhatIsPending) {
    OpenOk(file)->Set("late", "write");
    EXPECT_EQ(OpenOk(file)->Get("late"), "write");
}

TEST_F(SqliteKeyValueStoreTest, InMemoryDatabaseBehavesLikeAFile) {
    auto store = OpenOk(":memory:");
    store->Set("a", "1");
    EXPECT_TRUE(store->Flush());
    store->Delete("a");
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->Keys().empty());
}

}  // namespace
}  // namespace kestro::engine
