#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics/AnalyticsRecord.h"
#include "services/analytics/AnalyticsService.h"

namespace tidy {

class AnalyticsDatabase;

// Stores every event in `analytics.sqlite`. The frame only appends to a
// queue; a worker thread opens the file and writes each flushed batch in one
// transaction, so a slow disk, a full disk or a locked file never holds the
// game up. Such failures are logged and the batch is dropped.
class SqliteAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.sqlite";
    // Events waiting beyond this are dropped (oldest kept), so a stuck disk
    // cannot eat the memory.
    static constexpr std::size_t kMaxQueued = 10000;

    struct Options {
        bool initializeOnStartup = true;
        int busyTimeoutMs = 250;
    };

    explicit SqliteAnalyticsService(std::string path);
    SqliteAnalyticsService(std::string path, Options options);
    // Writes what is still queued, then stops the worker.
    ~SqliteAnalyticsService() override;
    SqliteAnalyticsService(const SqliteAnalyticsService&) = delete;
    SqliteAnalyticsService& operator=(const SqliteAnalyticsService&) = delete;

    bool initializeOnStartup() const override { return options_.initializeOnStartup; }
    void customEvent(std::string_view name, const Parameters& parameters) override;
    void flush() override;

    // Blocks until every flushed event has been written or dropped: for
    // tests, benchmarks and shutdown, never for a frame.
    void waitIdle();
    const std::string& path() const { return path_; }
    // Events lost to a failed write or a full queue since the start.
    std::uint64_t dropped() const;

private:
    void run();
    void writeBatch(AnalyticsDatabase* db, std::vector<AnalyticsRecord>& batch);

    const std::string path_;
    const Options options_;
    std::vector<AnalyticsRecord> pending_;  // main thread only, until flushed

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<AnalyticsRecord> queued_;
    bool busy_ = false;
    bool stopping_ = false;
    std::uint64_t dropped_ = 0;
    bool reportedFull_ = false;
    std::thread worker_;
};

}  // namespace tidy
