#include "engine/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Clock.h"
#include "engine/PrivateFile.h"
#include "engine/SqliteSalvage.h"

namespace kestro::engine {

namespace {

namespace fs = std::filesystem;

// The schema is not exactly ours: treated like an unreadable file.
constexpr int kWrongShape = -1;

// The one object a store holds, as SQLite keeps its text in the schema.
constexpr const char* kTableSql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

struct Attempt {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    std::string error;
    TextTable rows;        // every entry of the file, read at open
    bool checked = false;  // the full check ran
    bool Ok() const { return db != nullptr; }
};

std::string Describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(" (") + detail + ")";
    }
    return text;
}

// Runs one statement whose rows (if any) are returned as the text of their first column.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows->push_back(text ? text : "");
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file's own schema is outside data: its triggers, views and defaults must never run with the
// game's rights, and the connection must refuse what could corrupt the file on purpose.
int Harden(sqlite3* db) {
    int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return rc;
}

// Empty (a new file) or exactly our table; anything else (an extra trigger, index, view or table, another
// layout) is not a store this game wrote.
int CheckSchema(sqlite3* db, bool* empty) {
    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int rows = 0;
    bool ours = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int column) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(t ? t : "");
        };
        ++rows;
        ours = ours && text(0) == "table" && text(1) == "kv" && text(2) == "kv" && text(3) == kTableSql;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    *empty = rows == 0;
    return rows <= 1 && ours ? SQLITE_OK : kWrongShape;
}

// Every row of the table, straight from the statement into the map. SQLITE_OK, or why reading stopped.
int LoadRows(sqlite3* db, TextTable& rows) {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all, nullptr);
    if (rc != SQLITE_OK) return rc;
    auto text = [all](int column) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, column));
        return std::string_view(t ? t : "", size_t(sqlite3_column_bytes(all, column)));
    };
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) rows.Set(text(0), text(1));
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt TryOpen(const std::string& path, const SqliteOpenOptions& options) {
    Attempt a;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string error) {
        a.code = code;
        a.error = std::move(error);
        sqlite3_close_v2(db);
        a.db = nullptr;
        return a;
    };
    if (rc != SQLITE_OK) return fail(rc, Describe(db, rc));
    // SQLite quietly opens a file it may not write read-only; a game that cannot save must not start.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    if ((rc = Harden(db)) != SQLITE_OK) return fail(rc, Describe(db, rc));
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, 1000);
    // The file belongs to one running game: a second one gets "busy" instead of interleaving saves, and
    // reads need no lock or file check each.
    if ((rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc, Describe(db, rc));

    // An unreadable file shows itself on the first statement that reads its header. The file is judged
    // before anything is written to it, so one that is not ours is moved aside exactly as it was found.
    bool empty = false;
    if ((rc = CheckSchema(db, &empty)) != SQLITE_OK)
        return fail(rc, rc == kWrongShape ? "the schema is not the store's own" : Describe(db, rc));
    const int read = empty ? SQLITE_OK : LoadRows(db, a.rows);
    // Checking every page costs as much again as reading the rows, so it is kept for a file that may
    // have been left damaged: by a run that did not end cleanly, or one whose rows did not all read.
    a.checked = read != SQLITE_OK || options.cleanExitKey.empty() || !a.rows.Contains(options.cleanExitKey);
    if (a.checked) {
        std::vector<std::string> check;
        if ((rc = Exec(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, Describe(db, rc));
        if (check.size() != 1 || check[0] != "ok")
            return fail(SQLITE_CORRUPT,
                        "integrity check failed: " + (check.empty() ? std::string() : check[0]));
    }
    if (read != SQLITE_OK) return fail(read, "reading the entries failed: " + Describe(db, read));
    std::vector<std::string> mode;
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, Describe(db, rc));
    if (path != ":memory:" && (mode.size() != 1 || mode[0] != "wal"))
        return fail(SQLITE_CANTOPEN, "the write-ahead log cannot be used");
    // WAL with NORMAL sync: each commit is atomic and survives a killed process; only a power cut can
    // roll back the last few commits, never tear one.
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, Describe(db, rc));
    if (empty && (rc = Exec(db, (std::string(kTableSql)).c_str())) != SQLITE_OK)
        return fail(rc, Describe(db, rc));
    a.db = db;
    return a;
}

void RemoveWithJournals(const std::string& file) {
    std::error_code ignore;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix, ignore);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The table's root page as the file's schema names it, or 0 when the schema cannot be read. The file
// is opened immutable: nothing is written to it, not even a journal.
uint32_t RootPageOf(const std::string& file) {
    sqlite3* db = nullptr;
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(uint8_t(c)));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    uint32_t root = 0;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        Harden(db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = 'kv'",
                               -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            root = uint32_t(std::max<sqlite3_int64>(0, sqlite3_column_int64(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return root;
}

// The bytes of the store as its last commits left them: a write-ahead log kept beside the file is
// folded into a scratch copy, so the file stays exactly as it was found.
std::string CommittedBytes(const std::string& file) {
    std::error_code ec;
    if (!fs::exists(file + "-wal", ec)) return ReadWholeFile(file);
    const std::string scratch = file + ".salvage";
    RemoveWithJournals(scratch);
    std::string bytes;
    if (fs::copy_file(file, scratch, ec) && fs::copy_file(file + "-wal", scratch + "-wal", ec)) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            Harden(db) == SQLITE_OK)
            Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_close_v2(db);
        bytes = ReadWholeFile(scratch);
    }
    RemoveWithJournals(scratch);
    return bytes.empty() ? ReadWholeFile(file) : bytes;
}

bool IsUnreadable(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == kWrongShape;
}

// "<file>.corrupt-<seconds>", with a counter when that name is taken (two bad starts in one second).
std::string FreeAsideName(const std::string& path, int64_t seconds) {
    std::string base = path + ".corrupt-" + std::to_string(seconds);
    std::string name = base;
    std::error_code ec;
    for (int i = 1; fs::exists(name, ec); ++i) name = base + "-" + std::to_string(i);
    return name;
}

}  // namespace

SqliteKeyValueStore::Opened SqliteKeyValueStore::Open(const std::string& path, const Clock& clock,
                                                      const SqliteOpenOptions& options) {
    Opened out;
    auto& result = out.result;
    SalvagedRows salvaged;
    std::error_code ec;
    const bool inMemory = path == ":memory:";
    bool existed = !inMemory && fs::exists(path, ec);
    // Where a salvage builds the new store before it replaces an unreadable one.
    const std::string fresh = path + ".salvaged";
    if (!inMemory && !existed && fs::exists(fresh, ec)) {
        // A salvage was killed after moving the bad file aside: its new store is complete, put it in place.
        fs::rename(fresh, path, ec);
        existed = !ec;
    } else if (!inMemory && existed) {
        RemoveWithJournals(fresh);  // an unfinished salvage: the bad file is still here to salvage again
    }
    if (!inMemory) {
        // Created here with the player's rights only, so SQLite's journal files inherit 0600 too. A
        // failure is left for the open below to report.
        if (!existed)
            CreatePrivateFile(path);
        else if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && (st.st_mode & 077))
            ::chmod(path.c_str(), st.st_mode & 0700);
    }

    Attempt a = TryOpen(path, options);
    if (!a.Ok() && !inMemory && existed && IsUnreadable(a.code)) {
        std::string why = a.error;
        // The readable rows go into a complete new store under another name first; only then is the bad
        // file moved aside and the new one put in its place, so a kill at any moment loses nothing: the
        // bad file is still there to salvage again, or the new one is finished and waiting (see above).
        salvaged = SalvageKeyValueRows(CommittedBytes(path), RootPageOf(path));
        RemoveWithJournals(fresh);
        {
            auto created = Open(fresh, clock);
            if (!created.store) {
                result.status = SqliteOpenResult::Status::Failed;
                result.message =
                    "Store " + path + " is unreadable (" + why +
                    ") and no store could be created for its readable rows: " + created.result.message;
                return out;
            }
            for (auto& [key, value] : salvaged.rows) created.store->Set(key, value);
            if (!created.store->Flush()) {
                created.store.reset();
                RemoveWithJournals(fresh);
                result.status = SqliteOpenResult::Status::Failed;
                result.message = "Store " + path + " is unreadable (" + why +
                                 ") and its readable rows could not be written to a new store";
                return out;
            }
        }  // closed: the new store is one whole file with no journal
        std::string aside = FreeAsideName(path, clock.UtcNowSeconds());
        // The journal files belong to the bad file; they go with it (first, so none is ever replayed into
        // the new store) so the set can be examined.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignore;
            if (fs::exists(path + suffix, ignore)) fs::rename(path + suffix, aside + suffix, ignore);
        }
        fs::rename(path, aside, ec);
        if (ec) {
            RemoveWithJournals(fresh);
            result.status = SqliteOpenResult::Status::Failed;
            result.message = "Store " + path + " is unreadable (" + why +
                             ") and could not be moved aside: " + ec.message();
            return out;
        }
        fs::rename(fresh, path, ec);
        result.movedAsidePath = aside;
        if (ec) {
            a = Attempt{};
            a.code = SQLITE_CANTOPEN;
            a.error = ec.message();
        } else {
            a = TryOpen(path, {});
        }
        if (a.Ok()) {
            result.status = SqliteOpenResult::Status::MovedAside;
            result.rowsSalvaged = int64_t(salvaged.rows.size());
            result.rowsLost = salvaged.EstimatedRowsLost();
            result.message = "Store " + path + " was unreadable (" + why + "); moved it to " + aside +
                             " and started a new store with the " + std::to_string(result.rowsSalvaged) +
                             " rows still readable (about " + std::to_string(result.rowsLost) + " lost)";
        } else {
            result.status = SqliteOpenResult::Status::Failed;
            result.message = "Store " + path + " was unreadable (" + why + "); moved it to " + aside +
                             " but a new store could not be created: " + a.error;
            return out;
        }
    } else if (!a.Ok()) {
        // Locked, unwritable or missing folder: the file may be fine, so it is left alone.
        result.status = SqliteOpenResult::Status::Failed;
        result.locked = a.code == SQLITE_BUSY || a.code == SQLITE_LOCKED;
        result.message = "Store " + path + " could not be opened: " + a.error;
        return out;
    } else {
        result.status = existed ? SqliteOpenResult::Status::Opened : SqliteOpenResult::Status::Created;
        result.message = (existed ? "Opened store " : "Created store ") + path;
        if (existed && a.checked && !options.cleanExitKey.empty())
            result.message += " (checked: the last run did not end cleanly)";
    }
    result.checked = a.checked;

    out.store.reset(new SqliteKeyValueStore(a.db, path, std::move(a.rows)));
    return out;
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path, TextTable committed)
    : db_(db), path_(std::move(path)), committed_(std::move(committed)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (!pending_.empty()) Flush();
    for (sqlite3_stmt* s : {set_, delete_, begin_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

// At the first save, not at open: a start that changes nothing never compiles them.
bool SqliteKeyValueStore::Prepare() {
    if (set_) return true;
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&set_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto& s : statements)
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            for (auto& done : statements) {
                sqlite3_finalize(*done.stmt);
                *done.stmt = nullptr;
            }
            return false;
        }
    return true;
}

void SqliteKeyValueStore::ReportError(const std::string& what) {
    if (onError) onError("Store " + path_ + ": " + what + ": " + Describe(db_, sqlite3_errcode(db_)));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) {
    return Get(key).has_value();
}

std::optional<std::string> SqliteKeyValueStore::Get(std::string_view key) {
    if (auto text = View(key)) return std::string(*text);
    return std::nullopt;
}

std::optional<std::string_view> SqliteKeyValueStore::View(std::string_view key) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        if (!it->second) return std::nullopt;
        return std::string_view(*it->second);
    }
    return committed_.Find(key);
}

void SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
    // Writing back what the file holds (a marker set at every start, a value saved unchanged) would
    // cost a commit and its syncs for nothing; it also cancels a pending change of that entry.
    const auto held = committed_.Find(key);
    if (held && *held == value) {
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
        return;
    }
    pending_.insert_or_assign(std::string(key), std::optional<std::string>(std::string(value)));
}

void SqliteKeyValueStore::Delete(std::string_view key) {
    if (!committed_.Contains(key)) {
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
        return;
    }
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteKeyValueStore::Rollback() {
    if (sqlite3_get_autocommit(db_)) return;  // a failed commit may have rolled back already
    sqlite3_reset(rollback_);
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

bool SqliteKeyValueStore::Flush() {
    if (pending_.empty()) return true;
    if (!Prepare()) {
        ReportError("preparing the save's statements failed; the save is kept for the next flush");
        return false;
    }
    auto step = [this](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    if (!step(begin_)) {
        ReportError("starting a save failed");
        return false;
    }
    for (auto& [key, value] : pending_) {
        bool ok;
        if (value) {
            sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(set_, 2, value->data(), int(value->size()), SQLITE_STATIC);
            ok = step(set_);
        } else {
            sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
            ok = step(delete_);
        }
        if (!ok) {
            ReportError("writing " + key + " failed; the save is kept for the next flush");
            Rollback();
            return false;
        }
    }
    if (!step(commit_)) {
        ReportError("committing a save failed; it is kept for the next flush");
        Rollback();
        return false;
    }
    for (auto& [key, value] : pending_) {
        if (value)
            committed_.Set(key, *value);
        else
            committed_.Erase(key);
    }
    pending_.clear();
    return true;
}

std::vector<std::string> SqliteKeyValueStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(committed_.Size() + pending_.size());
    for (auto [key, value] : committed_)
        if (!pending_.count(key)) keys.emplace_back(key);
    for (auto& [key, value] : pending_)
        if (value) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace kestro::engine
