#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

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
    EXPECT_TRUE(second.result.locked);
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

// Writes rows straight through SQLite, the way another program (or an older file) would.
void ExecAll(const std::string& file, const std::vector<std::string>& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (auto& sql : statements)
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

std::string RowKey(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "row_%05d", i);
    return buf;
}
std::string RowValue(int i) {
    return "stored value " + std::to_string(i * 7919);
}

TEST_F(SqliteKeyValueStoreTest, ASchemaThatIsNotExactlyOursIsSalvagedAndNeverRun) {
    const std::string ours =
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
    struct Case {
        const char* label;
        std::vector<std::string> extra;
        size_t rowsKept;
    };
    // A trigger that would run on the game's next save, and other objects this game never creates.
    const std::vector<Case> cases = {
        {"trigger",
         {"CREATE TABLE seen (n TEXT)",
          "CREATE TRIGGER spy AFTER INSERT ON kv BEGIN INSERT INTO seen VALUES (NEW.value); END"},
         3},
        {"index", {"CREATE INDEX by_value ON kv (value)"}, 3},
        {"view", {"CREATE VIEW everything AS SELECT * FROM kv"}, 3},
        {"second table", {"CREATE TABLE notes (a TEXT, b TEXT)", "INSERT INTO notes VALUES ('x', 'y')"}, 3},
    };
    int64_t seconds = 1767225600;
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> statements = {ours,
                                               "INSERT INTO kv VALUES ('coins', '120'), ('name', 'Ana'), "
                                               "('level', '7')"};
        statements.insert(statements.end(), c.extra.begin(), c.extra.end());
        ExecAll(file, statements);
        const std::string original = TempDir::Read(file);
        clock.SetSeconds(++seconds);
        auto opened = SqliteKeyValueStore::Open(file, clock);
        ASSERT_EQ(opened.result.status, Status::MovedAside) << opened.result.message;
        EXPECT_EQ(opened.result.rowsSalvaged, int64_t(c.rowsKept));
        EXPECT_EQ(opened.store->Get("coins"), "120");
        EXPECT_EQ(opened.store->Get("name"), "Ana");
        EXPECT_EQ(opened.store->Keys().size(), c.rowsKept);
        opened.store->Set("coins", "121");
        ASSERT_TRUE(opened.store->Flush());
        opened.store.reset();
        // The old file is kept byte for byte: nothing of it ran, not even a journal was written to it.
        EXPECT_TRUE(TempDir::Read(opened.result.movedAsidePath) == original);
        auto reopened = SqliteKeyValueStore::Open(file, clock);
        EXPECT_EQ(reopened.result.status, Status::Opened) << reopened.result.message;
        EXPECT_EQ(reopened.store->Get("coins"), "121");
        reopened.store.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
    }
}

TEST_F(SqliteKeyValueStoreTest, TheConnectionIsDefensiveAndDoesNotTrustTheSchema) {
    auto store = OpenOk(file);
    int defensive = -1, trusted = -1;
    sqlite3_db_config(store->Handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(store->Handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
    EXPECT_EQ(defensive, 1);
    EXPECT_EQ(trusted, 0);
    // Defensive: the schema cannot be rewritten through the connection even when asked to.
    sqlite3_exec(store->Handle(), "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    EXPECT_NE(sqlite3_exec(store->Handle(), "UPDATE sqlite_schema SET sql = 'x'", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

TEST_F(SqliteKeyValueStoreTest, RowsBeforeTheCutOfATruncatedStoreSurvive) {
    // A first batch fills the front of the file; a second batch, whose keys sort after it, is written
    // later and lands on pages after it. The file is then cut in the middle of a page of the second.
    constexpr int kFirst = 2000, kTotal = 5000;
    {
        auto store = OpenOk(file);
        for (int i = 0; i < kFirst; ++i) store->Set(RowKey(i), RowValue(i));
        ASSERT_TRUE(store->Flush());
    }
    const auto frontSize = fs::file_size(file);
    {
        auto store = OpenOk(file);
        for (int i = kFirst; i < kTotal; ++i) store->Set(RowKey(i), RowValue(i));
        ASSERT_TRUE(store->Flush());
    }
    const auto fullSize = fs::file_size(file);
    ASSERT_GT(fullSize, frontSize + 8192);
    const std::string bytes = TempDir::Read(file);
    const std::string cut = bytes.substr(0, frontSize + 4096 + 1500);
    TempDir::Write(file, cut);

    auto opened = SqliteKeyValueStore::Open(file, clock);
    ASSERT_EQ(opened.result.status, Status::MovedAside) << opened.result.message;
    EXPECT_TRUE(TempDir::Read(opened.result.movedAsidePath) == cut);
    for (int i = 0; i < kFirst; ++i) {
        ASSERT_EQ(opened.store->Get(RowKey(i)), RowValue(i)) << RowKey(i);
    }
    // Nothing is invented or garbled among the rest, and the loss is counted.
    const auto keys = opened.store->Keys();
    for (auto& key : keys) {
        int i = std::stoi(key.substr(4));
        EXPECT_EQ(opened.store->Get(key), RowValue(i)) << key;
    }
    EXPECT_LT(keys.size(), size_t(kTotal));
    EXPECT_EQ(opened.result.rowsSalvaged, int64_t(keys.size()));
    EXPECT_GT(opened.result.rowsLost, 0);
    EXPECT_NE(opened.result.message.find(std::to_string(keys.size()) + " rows"), std::string::npos)
        << opened.result.message;
    // The salvaged rows are committed: they are there after a restart.
    opened.store.reset();
    EXPECT_EQ(OpenOk(file)->Keys().size(), keys.size());
}

TEST_F(SqliteKeyValueStoreTest, AGarbledPageLosesOnlyItsOwnRowsLongValuesIncluded) {
    // Long values spill into overflow pages: those must be followed and put back together.
    constexpr int kRows = 3000;
    std::map<std::string, std::string> rows;
    for (int i = 0; i < kRows; ++i)
        rows[RowKey(i)] = i % 100 == 0 ? std::string(9000 + i, char('a' + i % 26)) : RowValue(i);
    {
        auto store = OpenOk(file);
        for (auto& [k, v] : rows) store->Set(k, v);
        ASSERT_TRUE(store->Flush());
    }
    std::string bytes = TempDir::Read(file);
    const size_t pageSize = 4096;
    const size_t pages = bytes.size() / pageSize;
    const size_t bad = pages / 2;
    std::fill(bytes.begin() + long(bad * pageSize), bytes.begin() + long((bad + 1) * pageSize), '\xA5');
    TempDir::Write(file, bytes);

    auto opened = SqliteKeyValueStore::Open(file, clock);
    ASSERT_EQ(opened.result.status, Status::MovedAside) << opened.result.message;
    const auto keys = opened.store->Keys();
    // One page of short rows holds a few hundred of them at most.
    EXPECT_GT(keys.size(), size_t(kRows - 300));
    EXPECT_LT(keys.size(), size_t(kRows));
    for (auto& key : keys) ASSERT_EQ(opened.store->Get(key), rows.at(key)) << key;
}

TEST_F(SqliteKeyValueStoreTest, ASalvageKilledHalfwayLosesNothing) {
    // The salvage builds the new store beside the bad file and swaps them only when it is complete.
    const std::string fresh = file + ".salvaged";
    auto writeStore = [&](const std::string& path, const std::string& coins) {
        auto store = OpenOk(path);
        store->Set("coins", coins);
        ASSERT_TRUE(store->Flush());
    };

    // Killed after the bad file went aside, before the new store took its place.
    writeStore(fresh, "77");
    auto opened = SqliteKeyValueStore::Open(file, clock);
    ASSERT_TRUE(opened.store) << opened.result.message;
    EXPECT_EQ(opened.store->Get("coins"), "77");
    EXPECT_FALSE(fs::exists(fresh));
    opened.store.reset();

    // Killed while the new store was being written: the bad file is still in place and salvaged again;
    // the half-built store is thrown away, never taken for the player's.
    writeStore(fresh, "half-built");
    {
        std::string bytes = TempDir::Read(file);
        std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
        TempDir::Write(file, bytes);
    }
    opened = SqliteKeyValueStore::Open(file, clock);
    ASSERT_EQ(opened.result.status, Status::MovedAside) << opened.result.message;
    EXPECT_NE(opened.store->Get("coins"), "half-built");
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(SqliteKeyValueStoreTest, NothingIsSalvagedFromWhatIsNotOurs) {
    // A file with no readable header, and a foreign layout whose rows are not two texts.
    ExecAll(file,
            {"CREATE TABLE kv (id INTEGER PRIMARY KEY, blob BLOB)", "INSERT INTO kv VALUES (1, x'0102')"});
    auto opened = SqliteKeyValueStore::Open(file, clock);
    ASSERT_EQ(opened.result.status, Status::MovedAside);
    EXPECT_EQ(opened.result.rowsSalvaged, 0);
    EXPECT_TRUE(opened.store->Keys().empty());
}

// A page the file counts but nothing uses: every row still reads, only the full check notices it.
void AddAnUnusedPage(const std::string& file) {
    std::string bytes = TempDir::Read(file);
    const size_t pageSize = (size_t(uint8_t(bytes[16])) << 8) | uint8_t(bytes[17]);
    uint32_t pages = (uint32_t(uint8_t(bytes[28])) << 24) | (uint32_t(uint8_t(bytes[29])) << 16) |
                     (uint32_t(uint8_t(bytes[30])) << 8) | uint8_t(bytes[31]);
    ++pages;
    for (int i = 0; i < 4; ++i) bytes[28 + i] = char(pages >> (24 - 8 * i));
    bytes.append(pageSize, '\0');
    TempDir::Write(file, bytes);
}

TEST_F(SqliteKeyValueStoreTest, TheFullCheckRunsOnlyWhenTheLastRunDidNotEndCleanlyOrARowDidNotRead) {
    const std::string cleanExit = "quit_at";
    SqliteOpenOptions options;
    options.cleanExitKey = cleanExit;
    struct Case {
        const char* label;
        bool endedCleanly;
        void (*damage)(const std::string& file);
        Status status;
        bool checked;
    };
    auto garblePage = [](const std::string& file) {
        std::string bytes = TempDir::Read(file);
        const size_t page = 4096, middle = bytes.size() / page / 2;
        std::fill(bytes.begin() + long(middle * page), bytes.begin() + long((middle + 1) * page), '\xA5');
        TempDir::Write(file, bytes);
    };
    const std::vector<Case> cases = {
        {"clean, intact", true, [](const std::string&) {}, Status::Opened, false},
        {"killed, intact", false, [](const std::string&) {}, Status::Opened, true},
        // Damage that reading the rows does not meet is found only by the check.
        {"clean, unused page", true, AddAnUnusedPage, Status::Opened, false},
        {"killed, unused page", false, AddAnUnusedPage, Status::MovedAside, true},
        // A row that cannot be read is reason enough, whatever the last run left.
        {"clean, garbled page", true, garblePage, Status::MovedAside, true},
    };
    constexpr int kRows = 2000;
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        {
            auto store = OpenOk(file);
            for (int i = 0; i < kRows; ++i) store->Set(RowKey(i), RowValue(i));
            if (c.endedCleanly) store->Set(cleanExit, "1767225600");
            ASSERT_TRUE(store->Flush());
        }
        ASSERT_FALSE(fs::exists(file + "-wal"));
        c.damage(file);
        auto opened = SqliteKeyValueStore::Open(file, clock, options);
        ASSERT_TRUE(opened.store) << opened.result.message;
        EXPECT_EQ(opened.result.status, c.status) << opened.result.message;
        EXPECT_EQ(opened.result.checked, c.checked);
        if (c.status == Status::Opened) {
            EXPECT_EQ(opened.store->Keys().size(), size_t(kRows + (c.endedCleanly ? 1 : 0)));
            EXPECT_EQ(opened.store->Get(RowKey(kRows - 1)), RowValue(kRows - 1));
        }
        if (c.status == Status::MovedAside && !c.endedCleanly) {
            EXPECT_EQ(opened.result.rowsSalvaged, kRows);  // an unused page loses no row
        }
        opened.store.reset();
        for (auto& aside : AsideFiles()) fs::remove(aside);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
    }
}

TEST_F(SqliteKeyValueStoreTest, WritingWhatTheFileAlreadyHoldsCommitsNothing) {
    {
        auto store = OpenOk(file);
        store->Set("marker", "true");
        store->Set("coins", "10");
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenOk(file);
    sqlite3* db = store->Handle();
    const int before = sqlite3_total_changes(db);
    store->Set("marker", "true");
    store->Set("coins", "11");
    store->Set("coins", "10");  // changed, then back before the flush
    store->Delete("never-stored");
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(sqlite3_total_changes(db), before);
    EXPECT_EQ(store->Get("coins"), "10");
    EXPECT_FALSE(store->HasKey("never-stored"));

    // A real change is still one write, and a value set back after a delete is the stored one again.
    store->Delete("marker");
    store->Set("marker", "true");
    store->Set("coins", "12");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(sqlite3_total_changes(db), before + 1);
    store.reset();
    auto reopened = OpenOk(file);
    EXPECT_EQ(reopened->Get("coins"), "12");
    EXPECT_EQ(reopened->Get("marker"), "true");
}

// Whether the current account may write where root may not: the cases run in a child that, under
// root, becomes "nobody" first (root writes everywhere, so a read-only mode alone proves nothing).
int OpenAsUnprivileged(const std::string& path) {
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(9);
        ManualClock clock;
        auto opened = SqliteKeyValueStore::Open(path, clock);
        ::_exit(opened.store ? 0 : opened.result.status == Status::Failed ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SqliteKeyValueStoreTest, AStoreThatCannotBeWrittenFails) {
    // The folder and the file belong to another account (or are read-only to this one).
    const bool root = ::geteuid() == 0;
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(OpenAsUnprivileged(file), 1) << "no store file, folder not writable";

    fs::permissions(dir.Path(), fs::perms::owner_all);
    {
        auto store = OpenOk(file);
        store->Set("coins", "5");
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    if (!root) fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(OpenAsUnprivileged(file), 1) << "a read-only store file";
    fs::permissions(dir.Path(), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(OpenOk(file)->Get("coins"), "5");
}

TEST_F(SqliteKeyValueStoreTest, FilesAreCreatedForTheOwnerOnlyWhateverTheUmask) {
    const mode_t old = ::umask(0);
    {
        auto store = OpenOk(file);
        store->Set("k", "v");
        ASSERT_TRUE(store->Flush());
        ASSERT_TRUE(fs::exists(file + "-wal"));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(suffix);
            if (!fs::exists(file + suffix)) continue;  // no shared-memory file while one game owns the store
            EXPECT_EQ(fs::status(file + suffix).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    ::umask(old);
    // A store left readable to others by an older build is closed to them at its next open.
    ::chmod(file.c_str(), 0644);
    OpenOk(file);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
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
