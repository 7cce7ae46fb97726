#pragma once
// The game's store file as a test reads it: through SQLite alone, none of the game's store code, so a
// row is what a restart would find. Fails the test when the file does not open or does not pass
// SQLite's own check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace kestro::testing {

using StoreRows = std::map<std::string, std::string>;

// Through a handle already open on the store.
inline StoreRows ReadStoreRows(sqlite3* h) {
    StoreRows rows;
    for (const char* sql : {"PRAGMA quick_check", "SELECT key, value FROM kv"}) {
        sqlite3_stmt* q = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(h, sql, -1, &q, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        while (q && sqlite3_step(q) == SQLITE_ROW) {
            const std::string first = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (sqlite3_column_count(q) == 1)
                EXPECT_EQ(first, "ok") << "the store is damaged";
            else
                rows[first] = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        }
        sqlite3_finalize(q);
    }
    return rows;
}

inline StoreRows ReadStoreRows(const std::filesystem::path& db) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "the store does not open: " << db;
        sqlite3_close(h);
        return {};
    }
    StoreRows rows = ReadStoreRows(h);
    sqlite3_close(h);
    return rows;
}

// A number the store holds; 0 when absent.
inline int StoreNumber(const StoreRows& rows, const std::string& key) {
    auto it = rows.find(key);
    return it == rows.end() ? 0 : std::stoi(it->second);
}

}  // namespace kestro::testing
