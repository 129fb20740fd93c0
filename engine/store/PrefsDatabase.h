#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind PrefsStore: table `prefs` (key TEXT PRIMARY KEY,
// value INTEGER), WAL journal with synchronous=FULL so that every write is
// on disk when it returns. The file is outside input: it is checked on open
// and every statement binds its values.
class PrefsDatabase {
public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    using Change = std::pair<std::string, std::optional<std::int32_t>>;

    enum class OpenStatus {
        Ok,
        Damaged,     // not a usable prefs file: safe to set aside
        Busy,        // held by another process, or out of memory: leave it alone
        Unwritable,  // sound as far as we know, but cannot be opened for writing here
    };
    struct Opened {
        std::unique_ptr<PrefsDatabase> database;  // set only when status is Ok
        OpenStatus status = OpenStatus::Damaged;
        std::string reason;
        Values values;  // the entries of the file, read as whole numbers
        // Keys whose stored value is not exactly what `values` holds (or, when
        // absent from `values`, holds no number at all).
        std::set<std::string, std::less<>> inexact;
        bool readOnly = false;
    };

    // Opens or creates the file; an empty database gets the table. A
    // symbolic link is refused. `readOnly` opens an existing file without
    // ever writing to it or its folder.
    static Opened open(const std::string& path, int busyTimeoutMs, bool readOnly = false);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Each returns true once its change is committed; false (logged) when
    // nothing changed.
    bool write(std::string_view key, std::int32_t value);
    bool erase(std::string_view key);
    // All of the changes (nullopt deletes) in one transaction.
    bool apply(const std::vector<Change>& changes);
    // A consistent copy of the whole store (the -wal's rows included) in a
    // new file at `target`.
    bool copyTo(const std::string& target);
    // How long a write waits for another process holding the file.
    void setBusyTimeout(int ms);
    int busyTimeout() const { return busyTimeoutMs_; }
    // Failures are logged unless quiet (a retry that is expected to fail).
    void setQuiet(bool quiet) { quiet_ = quiet; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // The outcome of one step of opening. `code` is SQLite's, or SQLITE_OK
    // (0) when the file was read fine but is not a prefs file.
    struct Check {
        int code = 0;
        std::string what;
        bool ok() const { return code == 0 && what.empty(); }
        bool transient() const;
        bool damaged() const;
    };

    PrefsDatabase(sqlite3* db, std::string path, int busyTimeoutMs);
    static Opened openWith(const std::string& name, const std::string& path, int busyTimeoutMs,
                           bool readOnly);
    Check prepareFile(Opened& result, bool readOnly);
    Check checkIntegrity();
    // Fine when the table has our shape, or when the file is empty (hasTable false).
    Check checkSchema(bool& hasTable);
    Check loadValues(Opened& result);
    int prepare(const char* sql, Statement& out);
    bool leaveStuckTransaction();
    bool runChange(std::string_view key, std::optional<std::int32_t> value);
    bool exec(const char* sql);
    void fail(std::string_view what) const;

    sqlite3* db_;
    std::string path_;
    int busyTimeoutMs_;
    bool quiet_ = false;
    Statement write_;
    Statement erase_;
};

}  // namespace engine
