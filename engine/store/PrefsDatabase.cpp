#include "engine/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "engine/store/StoredNumber.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kWrite =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

// A busy or locked file belongs to someone else right now, and a failed
// allocation says nothing about the file: neither is a reason to set it aside.
bool isTransient(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// SQLite's own rules for the affinity of a declared column type.
bool hasIntegerAffinity(std::string_view type) {
    return upper(type).find("INT") != std::string::npos;
}

bool hasTextAffinity(std::string_view type) {
    const std::string t = upper(type);
    if (t.find("INT") != std::string::npos) return false;
    return t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
           t.find("TEXT") != std::string::npos;
}

// A file name as an SQLite URI, so that query parameters can follow it.
std::string uriOf(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

}  // namespace

void PrefsDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

bool PrefsDatabase::Check::transient() const {
    return isTransient(code);
}

bool PrefsDatabase::Check::damaged() const {
    // Only the file's own content is a reason to set it aside: a folder that
    // cannot be written, a full disk or a companion file in the way is not.
    const int primary = code & 0xff;
    return (code == SQLITE_OK && !what.empty()) || primary == SQLITE_CORRUPT ||
           primary == SQLITE_NOTADB;
}

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string path, int busyTimeoutMs)
    : db_(db), path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {}

PrefsDatabase::~PrefsDatabase() {
    write_.reset();
    erase_.reset();
    // The last connection to close checkpoints the WAL back into the file.
    sqlite3_close_v2(db_);
}

PrefsDatabase::Opened PrefsDatabase::open(const std::string& path, int busyTimeoutMs,
                                          bool readOnly) {
    Opened result = openWith(path, path, busyTimeoutMs, readOnly);
    // Read-only in WAL mode needs a -shm file, which a read-only folder may
    // not let SQLite make. Without it, the main file alone can still be read.
    if (readOnly && result.status == OpenStatus::Unwritable) {
        Opened immutable = openWith(uriOf(path) + "?immutable=1", path, busyTimeoutMs, true);
        if (immutable.status == OpenStatus::Ok) return immutable;
    }
    return result;
}

PrefsDatabase::Opened PrefsDatabase::openWith(const std::string& name, const std::string& path,
                                              int busyTimeoutMs, bool readOnly) {
    // NOFOLLOW: a link planted in place of the file must not make us write
    // wherever it points.
    // A URI only when we made one: a folder may well be called "file:...".
    int flags = SQLITE_OPEN_NOFOLLOW | (name != path ? SQLITE_OPEN_URI : 0);
    flags |= readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // The handle exists even when opening failed and must be closed all the same.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw, path, busyTimeoutMs));
    Opened result;
    Check check = openCode == SQLITE_OK ? Check{} : Check{openCode, "cannot open"};
    if (check.ok()) check = database->prepareFile(result, readOnly);
    if (!check.ok()) {
        result.status = check.transient() ? OpenStatus::Busy
                        : check.damaged() ? OpenStatus::Damaged
                                          : OpenStatus::Unwritable;
        result.reason = check.what;
        if (check.code != SQLITE_OK && raw)
            result.reason += std::string(": ") + sqlite3_errmsg(raw);
        result.values.clear();
        result.inexact.clear();
        return result;
    }
    result.status = OpenStatus::Ok;
    result.database = std::move(database);
    return result;
}

PrefsDatabase::Check PrefsDatabase::prepareFile(Opened& result, bool openedReadOnly) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // The file may have been edited by hand or by anyone: let its schema run
    // nothing and let no statement of ours write outside the table.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (int code = sqlite3_exec(db_, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr))
        return {code, "cannot configure"};

    Check check = checkIntegrity();
    bool hasTable = false;
    if (check.ok()) check = checkSchema(hasTable);
    if (!check.ok()) return check;

    // Only now that the file is known to be ours may it be changed.
    const bool readOnly = openedReadOnly || sqlite3_db_readonly(db_, "main") == 1;
    result.readOnly = readOnly;
    if (readOnly) {
        Log::error("prefs: " + path_ + " is read-only; changes will not be saved");
        // Nothing to read and nothing may be written: an empty store.
        if (!hasTable) return {};
    } else {
        Statement journal;
        int code = prepare("PRAGMA journal_mode = WAL", journal);
        if (code == SQLITE_OK) code = sqlite3_step(journal.get());
        if (code != SQLITE_ROW) return {code, "cannot set the journal mode"};
        if (upper(columnText(journal.get(), 0)) != "WAL") {
            Log::error("prefs: " + path_ + " could not switch to a WAL journal; slower");
        }
    }
    if (int code = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        code && !readOnly) {
        return {code, "cannot make writes durable"};
    }
    // IF NOT EXISTS: a second copy of the game may have just made it.
    if (!hasTable) {
        if (int code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr))
            return {code, "cannot create the prefs table"};
    }

    check = loadValues(result);
    if (!check.ok() || readOnly) return check;
    if (int code = prepare(kWrite, write_)) return {code, "cannot prepare writes"};
    if (int code = prepare(kErase, erase_)) return {code, "cannot prepare deletes"};
    return {};
}

PrefsDatabase::Check PrefsDatabase::checkIntegrity() {
    Statement check;
    int code = prepare("PRAGMA quick_check", check);
    if (code == SQLITE_OK) code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return {code, "cannot read"};
    const std::string_view verdict = columnText(check.get(), 0);
    if (verdict != "ok") return {SQLITE_OK, "failed its integrity check: " + std::string(verdict)};
    return {};
}

PrefsDatabase::Check PrefsDatabase::checkSchema(bool& hasTable) {
    // sqlite_schema names are case-insensitive, like SQL identifiers.
    Statement objects;
    int code = prepare(
        "SELECT type, lower(name) = 'prefs' FROM sqlite_schema "
        "WHERE lower(tbl_name) = 'prefs' OR lower(name) = 'prefs'",
        objects);
    if (code != SQLITE_OK) return {code, "cannot read the schema"};
    hasTable = false;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string_view type = columnText(objects.get(), 0);
        if (type == "table" && sqlite3_column_int(objects.get(), 1) != 0) {
            hasTable = true;
        } else if (type != "index") {
            // A view or a trigger would run someone else's SQL on our writes.
            return {SQLITE_OK, "has a " + std::string(type) + " where the prefs table belongs"};
        }
    }
    if (code != SQLITE_DONE) return {code, "cannot read the schema"};

    if (!hasTable) {
        Statement count;
        code = prepare("SELECT count(*) FROM sqlite_schema", count);
        if (code == SQLITE_OK) code = sqlite3_step(count.get());
        if (code != SQLITE_ROW) return {code, "cannot read the schema"};
        if (sqlite3_column_int64(count.get(), 0) != 0) {
            return {SQLITE_OK, "holds other tables but no prefs table"};
        }
        return {};
    }

    Statement columns;
    code = prepare("PRAGMA table_info(prefs)", columns);
    if (code != SQLITE_OK) return {code, "cannot read the prefs columns"};
    int count = 0;
    bool keyOk = false, valueOk = false;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        ++count;
        const std::string name = upper(columnText(columns.get(), 1));
        const std::string_view type = columnText(columns.get(), 2);
        const int pk = sqlite3_column_int(columns.get(), 5);
        if (name == "KEY") keyOk = hasTextAffinity(type) && pk == 1;
        if (name == "VALUE") valueOk = hasIntegerAffinity(type) && pk == 0;
    }
    if (code != SQLITE_DONE) return {code, "cannot read the prefs columns"};
    if (count != 2 || !keyOk || !valueOk) return {SQLITE_OK, "has a prefs table of another shape"};
    return {};
}

PrefsDatabase::Check PrefsDatabase::loadValues(Opened& result) {
    Statement rows;
    int code = prepare("SELECT key, value FROM prefs", rows);
    if (code != SQLITE_OK) return {code, "cannot read the entries"};
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            Log::error("prefs: " + path_ + " has an entry whose key is not text; ignored");
            continue;
        }
        std::string key(columnText(rows.get(), 0));
        const StoredNumber::Reading reading = StoredNumber::read(rows.get(), 1);
        if (!reading.exact) {
            Log::error("prefs: entry '" + key + "' in " + path_ + ": " + reading.note +
                       (reading.value ? "; read as " + std::to_string(*reading.value)
                                      : std::string("; treated as absent")));
            result.inexact.insert(key);
        }
        if (reading.value) result.values.emplace(std::move(key), *reading.value);
    }
    if (code != SQLITE_DONE) return {code, "cannot read the entries"};
    return {};
}

int PrefsDatabase::prepare(const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    out.reset(statement);
    return code;
}

bool PrefsDatabase::write(std::string_view key, std::int32_t value) {
    return leaveStuckTransaction() && runChange(key, value);
}

bool PrefsDatabase::erase(std::string_view key) {
    return leaveStuckTransaction() && runChange(key, std::nullopt);
}

bool PrefsDatabase::leaveStuckTransaction() {
    // Should a ROLLBACK ever have failed, a single write would land in the
    // open transaction and be reported saved without being committed.
    if (sqlite3_get_autocommit(db_)) return true;
    exec("ROLLBACK");
    return sqlite3_get_autocommit(db_) != 0;
}

bool PrefsDatabase::apply(const std::vector<Change>& changes) {
    if (!leaveStuckTransaction() || !exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const auto& [key, value] : changes) {
        if (!runChange(key, value)) {
            ok = false;
            break;
        }
    }
    if (ok) ok = exec("COMMIT");
    // A failed COMMIT may leave the transaction open (a busy file); a full
    // disk rolls it back by itself. Either way nothing of it may stay.
    if (!ok && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return ok;
}

bool PrefsDatabase::copyTo(const std::string& target) {
    Statement copy;
    int code = prepare("VACUUM INTO ?1", copy);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_text64(copy.get(), 1, target.c_str(), target.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    if (code == SQLITE_OK) code = sqlite3_step(copy.get());
    if (code != SQLITE_DONE) {
        fail("cannot copy the store to " + target);
        return false;
    }
    return true;
}

void PrefsDatabase::setBusyTimeout(int ms) {
    busyTimeoutMs_ = ms;
    sqlite3_busy_timeout(db_, ms);
}

bool PrefsDatabase::runChange(std::string_view key, std::optional<std::int32_t> value) {
    sqlite3_stmt* statement = value ? write_.get() : erase_.get();
    if (!statement) {
        if (!quiet_)
            Log::error("prefs: " + path_ + " is read-only; '" + std::string(key) +
                       "' cannot be saved");
        return false;
    }
    // An empty view may carry no pointer, which SQLite would bind as NULL.
    // SQLITE_STATIC is safe: the bindings are cleared before we return.
    const char* text = key.data() ? key.data() : "";
    int code = sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code == SQLITE_OK && value) code = sqlite3_bind_int64(statement, 2, *value);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        fail(std::string(value ? "cannot save '" : "cannot delete '") + std::string(key) + "'");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

bool PrefsDatabase::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    fail(std::string("cannot run ") + sql);
    return false;
}

void PrefsDatabase::fail(std::string_view what) const {
    if (quiet_) return;
    Log::error("prefs: " + std::string(what) + " in " + path_ + ": " + sqlite3_errmsg(db_));
}

}  // namespace engine
