/*
 * Moves events from the main thread to a database in three stages. customEvent gathers rows in
 * pending_ without locking, flush moves them into queued_ under the mutex, and the worker swaps
 * the queue out and writes it with the lock released. The condition variable wake_ tells the
 * worker of new rows or of stopping, and idle_ tells waitIdle that a batch is finished.
 */
#include "services/analytics/SqliteAnalyticsService.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "services/analytics/AnalyticsDatabase.h"

namespace tidy {

SqliteAnalyticsService::SqliteAnalyticsService(std::string path)
    : SqliteAnalyticsService(std::move(path), Options{}) {}

// The thread starts in the initialiser list and uses the other members at once, so worker_ has to
// remain the last member declared.
SqliteAnalyticsService::SqliteAnalyticsService(std::string path, Options options)
    : path_(std::move(path)), options_(options), worker_([this] { run(); }) {}

SqliteAnalyticsService::~SqliteAnalyticsService() {
    flush();
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SqliteAnalyticsService::customEvent(std::string_view name, const Parameters& parameters) {
    const double time = engine::Time::unscaledTime();
    if (parameters.empty()) {
        // An event without parameters still gets one row, with param and value empty.
        pending_.push_back({time, std::string(name), {}, {}});
        return;
    }
    for (const auto& [key, value] : parameters) {
        pending_.push_back({time, std::string(name), key, value});
    }
}

void SqliteAnalyticsService::flush() {
    if (pending_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        for (auto& r : pending_) {
            // Counts rows waiting in the queue only; the batch the worker has already taken is not
            // included.
            if (queued_.size() >= kMaxQueued) {
                ++dropped_;
                continue;
            }
            queued_.push_back(std::move(r));
        }
        if (dropped_ > 0 && !reportedFull_ && queued_.size() >= kMaxQueued) {
            reportedFull_ = true;
            engine::Log::error("analytics: the queue is full; new events are dropped");
        }
    }
    pending_.clear();
    wake_.notify_one();
}

void SqliteAnalyticsService::waitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the worker may still be writing the batch it took. Rows
    // not yet flushed are not waited for.
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

std::uint64_t SqliteAnalyticsService::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void SqliteAnalyticsService::run() {
    std::unique_ptr<AnalyticsDatabase> db;
    bool opened = false;
    std::vector<AnalyticsRecord> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            busy_ = false;
            idle_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            // Stopping alone does not end the loop; rows still queued are taken and written first.
            if (queued_.empty()) return;  // stopping with nothing left
            batch.swap(queued_);
            busy_ = true;
        }
        // Opened lazily on this thread, so that even a slow open stays off the frame.
        if (!opened) {
            // Set before the attempt, so a failed open is not repeated. db then stays null and
            // each later batch is only counted as dropped.
            opened = true;
            std::error_code ec;
            const auto parent = std::filesystem::path(path_).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            db = AnalyticsDatabase::open(path_, options_.busyTimeoutMs);
        }
        writeBatch(db.get(), batch);
        batch.clear();
    }
}

void SqliteAnalyticsService::writeBatch(AnalyticsDatabase* db,
                                        std::vector<AnalyticsRecord>& batch) {
    std::string error;
    if (db && db->write(batch, error)) return;
    if (db) {
        engine::Log::error("analytics: " + std::to_string(batch.size()) +
                           " event rows not stored: " + error);
    }
    // Reached when there is no database or the write failed. The lock is needed because flush and
    // dropped() use the same counter.
    std::lock_guard lock(mutex_);
    dropped_ += batch.size();
}

}  // namespace tidy
