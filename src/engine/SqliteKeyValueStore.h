#pragma once
// The persistent key-value store on an SQLite database file: one table of key and text, WAL journal.
//
//   auto opened = SqliteKeyValueStore::Open(dataDir + "/kestro.db", clock);
//   if (!opened.store) ...  // the game cannot save: opened.result.message says why
//   opened.store->Set("coins", "120");
//   opened.store->Flush();   // one transaction for everything set or deleted since the last flush
//
// Set and Delete are held in memory and visible to Get at once; Flush writes them in one transaction,
// leaving out a Set of the text the file already holds (so an unchanged value costs no commit),
// so a kill at any moment leaves either the whole batch or none of it. A batch whose commit failed is
// kept and retried by the next Flush. The file is opened exclusively (one running game owns it), so
// the entries are read once at open and served from memory.
//
// Every open checks that the schema is exactly the store's own and reads every row. The full check of
// the file's pages runs only when the file may have been left damaged: when the entry named by
// `cleanExitKey` (which a run that ends cleanly leaves behind) is missing, or when reading a row failed.
// Without a `cleanExitKey`, every open runs it.
//
// A file that is not a readable database, or whose schema is not exactly the store's own, is never
// deleted or overwritten: it is renamed "<file>.corrupt-<unix seconds>", and a fresh store is created
// in its place holding every row that could still be read from it. A file that opens only read-only,
// or is locked by another game, fails. The connection runs defensive, with the file's schema untrusted.
// The file is created 0600. The engine has no logging channel of its own, so what happened is returned
// in the OpenResult for the caller to log.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/TextTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kestro::engine {

class Clock;

struct SqliteOpenResult {
    enum class Status {
        Opened,      // an existing store was opened
        Created,     // no file existed; a new store was created
        MovedAside,  // the file was unreadable; it was renamed and a new store created
        Failed,      // no store could be opened (see message); the caller falls back to memory
    };
    Status status = Status::Failed;
    std::string message;
    // Where the unreadable file went (MovedAside only).
    std::string movedAsidePath;
    // MovedAside only: the rows of the old file copied into the new store, and about how many could
    // not be read.
    int64_t rowsSalvaged = 0;
    int64_t rowsLost = 0;
    // Failed only: another connection (another running game) holds the file.
    bool locked = false;
    // The full check of the file ran (see above).
    bool checked = false;
};

struct SqliteOpenOptions {
    // The entry a run that ended cleanly leaves in the store; empty: the file is checked at every open.
    std::string cleanExitKey;
};

class SqliteKeyValueStore final : public KeyValueStore {
  public:
    struct Opened {
        std::unique_ptr<SqliteKeyValueStore> store;  // null when status is Failed
        SqliteOpenResult result;
    };
    // `path` may be ":memory:" for a private in-memory database (tests).
    static Opened Open(const std::string& path, const Clock& clock, const SqliteOpenOptions& options = {});

    ~SqliteKeyValueStore() override;  // flushes what is pending
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view key) override;
    std::optional<std::string> Get(std::string_view key) override;
    std::optional<std::string_view> View(std::string_view key) override;
    using KeyValueStore::Get;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    bool Flush() override;
    std::vector<std::string> Keys() override;

    // Runtime failures (a read or commit that failed), for the caller to log on its channel.
    std::function<void(const std::string&)> onError;
    // Writes waiting for the next Flush.
    size_t PendingCount() const { return pending_.size(); }
    const std::string& Path() const { return path_; }
    // The connection, for diagnostics and tests.
    sqlite3* Handle() const { return db_; }

  private:
    SqliteKeyValueStore(sqlite3* db, std::string path, TextTable committed);
    bool Prepare();
    void ReportError(const std::string& what);
    void Rollback();

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // What the file holds, and what the next flush changes (nullopt: a delete). The batch is ordered so
    // it is written in key order.
    TextTable committed_;
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
};

}  // namespace kestro::engine
