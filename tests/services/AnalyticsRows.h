/*
 * Reads the events table of an SQLite file into plain structs that a test can compare, over a
 * read-only connection opened and closed within the call.
 */
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

// The rows of an analytics file's events table, oldest first.
struct AnalyticsRow {
    long long run = 0;
    std::string name;
    std::string param;
    std::string value;
    bool operator==(const AnalyticsRow&) const = default;
};

inline std::vector<AnalyticsRow> readAnalyticsRows(const std::string& path) {
    std::vector<AnalyticsRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually gives back a handle even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT run, name, param, value FROM events ORDER BY id", -1, &st,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                // A NULL column gives a null pointer, which must not reach std::string, so it
                // reads as empty.
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            rows.push_back({sqlite3_column_int64(st, 0), text(1), text(2), text(3)});
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}
