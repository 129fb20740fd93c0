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

namespace engine {

class PrefsDatabase;

// The game's persistent integer entries ("CurrentCoinAmount", lock keys...).
// Reads come from memory; every write is committed to the SQLite file before
// it returns, so a process killed at any moment loses no write that returned.
// A failed write changes nothing, in memory or on disk, and says so; only
// setIntDeferred keeps a refused value to write later.
// Used from the main thread.
class PrefsStore {
public:
    using Change = std::pair<std::string, std::optional<std::int32_t>>;

    static constexpr std::string_view kFileName = "prefs.sqlite";
    static constexpr int kDefaultBusyTimeoutMs = 2000;
    // While writes are being refused, a retry must not hold up a frame.
    static constexpr int kRetryBusyTimeoutMs = 20;

    // Where the entries go.
    enum class Saving {
        ToFile,    // every write reaches the file
        ReadOnly,  // the file is read but cannot be written here
        InMemory,  // no file at all: nothing outlives the process
    };

    // Never throws and never fails: a damaged file is set aside (logged) and
    // a fresh one made; a sound file that cannot be written here is opened
    // read-only; if even that cannot be done the store lives in memory for
    // this run, with an error logged. Missing parent folders are created.
    // `busyTimeoutMs` is how long a write waits for another process (say the
    // sqlite3 tool) holding the file.
    static std::unique_ptr<PrefsStore> open(const std::string& path,
                                            int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // A store that keeps nothing after the process ends.
    static std::unique_ptr<PrefsStore> inMemory();

    // Writes what is still pending, once more.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    bool hasKey(std::string_view key) const;
    // True when the file holds something under `key`, even a value that is
    // no number (and so reads as absent).
    bool hasEntry(std::string_view key) const;
    // Each returns true once the change is on disk (or, in memory, made).
    bool setInt(std::string_view key, std::int32_t value);
    bool deleteKey(std::string_view key);
    // Sets (a value) and deletes (nullopt) in order, as one transaction: all
    // of them or, returning false with an error logged, none.
    bool commit(const std::vector<Change>& changes);

    // For values that must never go back, such as the coin balance: reads
    // see `value` at once whatever the disk says. If the file refuses it,
    // it stays pending and is written by the next write, flush() or the
    // store's end. True when it is on disk now.
    bool setIntDeferred(std::string_view key, std::int32_t value);
    // Tries the pending writes again; true when none is left.
    bool flush();
    bool hasPending() const { return !pending_.empty(); }

    Saving saving() const;
    // False for an in-memory store, including the fallback after a failed open.
    bool isPersistent() const { return database_ != nullptr; }
    // The file behind the store; empty in memory.
    const std::string& path() const { return path_; }
    std::size_t size() const { return values_.size(); }
    // Where the file was copied before a value it held that could not be
    // read exactly was first overwritten; empty until then.
    const std::string& keptCopy() const { return keptCopy_; }

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;

    PrefsStore(std::unique_ptr<PrefsDatabase> database, std::string path, Values values);
    static std::unique_ptr<PrefsStore> openFile(const std::string& path, int busyTimeoutMs);
    void applyToMemory(const Change& change);
    // Writes `changes` (with whatever is pending) to the file.
    bool write(const std::vector<Change>& changes);
    // Before the first write over a value the game could not read as it
    // stands, the file is copied aside so that nothing is destroyed.
    bool keepInexact(const std::vector<Change>& changes);

    std::unique_ptr<PrefsDatabase> database_;
    std::string path_;
    Values values_;
    int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
    bool readOnly_ = false;
    Keys inexact_;
    Keys unreadable_;  // stored, but holding no number
    std::string keptCopy_;
    // Written to memory but refused by the file; in the order of first refusal.
    std::vector<Change> pending_;
};

}  // namespace engine
