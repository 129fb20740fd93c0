#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsRecord.h"

struct sqlite3;

namespace tidy {

// The analytics file: table `events` (id, run, time, name, param, value),
// rows in the order they were reported. Used from one thread at a time.
class AnalyticsDatabase {
public:
    // Opens or creates the file. A file that is not a usable analytics file
    // is set aside and a fresh one made. nullptr (logged) when neither works.
    static std::unique_ptr<AnalyticsDatabase> open(const std::string& path, int busyTimeoutMs);

    ~AnalyticsDatabase();
    AnalyticsDatabase(const AnalyticsDatabase&) = delete;
    AnalyticsDatabase& operator=(const AnalyticsDatabase&) = delete;

    // All of the rows in one transaction; false (nothing written) on failure,
    // with `error` telling why.
    bool write(const std::vector<AnalyticsRecord>& records, std::string& error);
    // This process's number: one more than the highest run in the file.
    std::int64_t run() const { return run_; }

private:
    AnalyticsDatabase(sqlite3* db, std::int64_t run) : db_(db), run_(run) {}
    static sqlite3* openChecked(const std::string& path, int busyTimeoutMs, std::string& error,
                                bool& damaged);

    sqlite3* db_;
    std::int64_t run_;
};

}  // namespace tidy
