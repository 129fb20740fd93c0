/*
 * Stores analytics records in an SQLite table, each row tagged with the number of the run that
 * wrote it. open() has openChecked() connect, verify the file and prepare the table; a damaged
 * file is set aside and a fresh one tried once. The run number is then fixed for the object's
 * life, and write() adds each batch in one transaction. Without a usable database open() returns
 * null.
 */
#include "services/analytics/AnalyticsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/store/DamagedFile.h"

namespace tidy {

namespace {

// openChecked() compares the column names in this order, so a change here needs the same change
// there, and existing files will then count as damaged.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " run INTEGER NOT NULL,"
    " time REAL NOT NULL,"
    " name TEXT NOT NULL,"
    " param TEXT NOT NULL,"
    " value TEXT NOT NULL)";

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The message is copied before it is freed; sqlite3_free() accepts null.
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// A single-value query; nullopt-like false when it fails.
bool queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied before the finalize below. An SQL
        // NULL reads as an empty string.
        const unsigned char* text = sqlite3_column_text(st, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        ok = true;
    }
    sqlite3_finalize(st);
    return ok;
}

bool isDamage(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xFF is 11, SQLITE_CORRUPT.
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

}  // namespace

// Returns a connection the caller must close, or null with `error` filled and the handle already
// closed. `damaged` is set only when the file itself is at fault, since it makes open() move the
// file away.
sqlite3* AnalyticsDatabase::openChecked(const std::string& path, int busyTimeoutMs,
                                        std::string& error, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    // Never through a link: a planted one must not make us create or rewrite
    // whatever it points at. The link itself is set aside like a damaged file.
    const int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed;
        // without one, only the code can be turned into text.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        damaged = db && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK;
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the first query, so that a lock held by another connection is waited for instead
    // of failing the check at once.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    std::string check;
    if (!queryText(db, "PRAGMA quick_check", check)) {
        error = sqlite3_errmsg(db);
        // A file that is merely locked also lands here, and must not be taken for a damaged one.
        damaged = isDamage(sqlite3_errcode(db));
        sqlite3_close(db);
        return nullptr;
    }
    if (check != "ok") {
        error = "failed its check: " + check;
        damaged = true;
        sqlite3_close(db);
        return nullptr;
    }
    // Losing the last few events to a power cut is acceptable; waiting for
    // the disk on every event is not worth it.
    if (!exec(db, "PRAGMA journal_mode=WAL", error) ||
        !exec(db, "PRAGMA synchronous=NORMAL", error) || !exec(db, kSchema, error)) {
        damaged = isDamage(sqlite3_errcode(db));
        sqlite3_close(db);
        return nullptr;
    }
    // A table of the same name but another shape is not ours.
    std::string columns;
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so its columns are compared
    // here. The inner ORDER BY keeps them in table order; one extra column is enough to fail.
    if (!queryText(
            db,
            "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('events')"
            " ORDER BY cid)",
            columns) ||
        columns != "id,run,time,name,param,value") {
        error = "has an events table of another shape (" + columns + ")";
        damaged = true;
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::unique_ptr<AnalyticsDatabase> AnalyticsDatabase::open(const std::string& path,
                                                           int busyTimeoutMs) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        bool damaged = false;
        sqlite3* db = openChecked(path, busyTimeoutMs, error, damaged);
        if (db) {
            std::string last;
            std::int64_t run = 1;
            // With 7 as the highest stored run this gives 8; an empty table gives 0 + 1 = 1. If
            // the query fails, run stays 1.
            if (queryText(db, "SELECT COALESCE(MAX(run), 0) + 1 FROM events", last)) {
                run = std::max<std::int64_t>(1, std::strtoll(last.c_str(), nullptr, 10));
            }
            return std::unique_ptr<AnalyticsDatabase>(new AnalyticsDatabase(db, run));
        }
        engine::Log::error("analytics: " + path + ": " + error);
        // A failure that is not damage, such as a lock, leaves the file in place, and a second
        // failure ends the attempts.
        if (!damaged || attempt > 0) break;
        // Set aside, not deleted: whoever wants to look at it still can.
        if (engine::DamagedFile::setAside(path).empty()) break;
    }
    engine::Log::error("analytics: events of this run will not be stored");
    return nullptr;
}

AnalyticsDatabase::~AnalyticsDatabase() {
    sqlite3_close(db_);
}

bool AnalyticsDatabase::write(const std::vector<AnalyticsRecord>& records, std::string& error) {
    if (records.empty()) return true;
    // Takes the write lock at once, so a competing writer shows up here, before any row is
    // inserted. The batch is stored whole or not at all.
    if (!exec(db_, "BEGIN IMMEDIATE", error)) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO events (run, time, name, param, value)"
                           " VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        std::string ignored;
        // The rollback reports into a separate string, so the caller still gets the first error.
        exec(db_, "ROLLBACK", ignored);
        return false;
    }
    bool ok = true;
    for (const AnalyticsRecord& r : records) {
        sqlite3_bind_int64(st, 1, run_);
        sqlite3_bind_double(st, 2, r.time);
        sqlite3_bind_text(st, 3, r.name.data(), static_cast<int>(r.name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, r.param.data(), static_cast<int>(r.param.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, r.value.data(), static_cast<int>(r.value.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            ok = false;
            break;
        }
        // A statement must be reset before it can be bound again; the old values need no clearing,
        // as all five are bound anew.
        sqlite3_reset(st);
    }
    // Finalized before the transaction ends, so no unfinished statement is left to hinder the
    // commit or rollback.
    sqlite3_finalize(st);
    if (ok && exec(db_, "COMMIT", error)) return true;
    std::string ignored;
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail, so that
    // case is rolled back too.
    exec(db_, "ROLLBACK", ignored);
    return false;
}

}  // namespace tidy
