#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

// Direct access to a store file, the way a parent or a support script would
// reach it with the sqlite3 tool.
class SqliteFixture {
public:
    explicit SqliteFixture(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~SqliteFixture() { sqlite3_close(db_); }
    SqliteFixture(const SqliteFixture&) = delete;
    SqliteFixture& operator=(const SqliteFixture&) = delete;

    // Runs statements; returns SQLite's result code.
    int exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

    // The first column of the first row as text, if there is one.
    std::optional<std::string> text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = value ? value : "";
        }
        sqlite3_finalize(statement);
        return result;
    }

    static void create(const std::string& path, const std::string& sql) {
        SqliteFixture db(path);
        db.exec(sql);
    }

private:
    sqlite3* db_ = nullptr;
};
