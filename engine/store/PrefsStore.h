#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PrefsDatabase;

// The game's persistent integer entries ("CurrentCoinAmount", lock keys...).
// Reads come from memory; every write is committed to the SQLite file before
// it returns, so a process killed at any moment loses no write that returned.
// A failed write changes nothing, in memory or on disk, and says so.
// Used from the main thread.
class PrefsStore {
public:
    using Change = std::pair<std::string, std::optional<std::int32_t>>;

    static constexpr std::string_view kFileName = "prefs.sqlite";
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // Never throws and never fails: a damaged file is set aside (logged) and
    // a fresh one made; if even that cannot be done the store lives in memory
    // for this run, with an error logged. Missing parent folders are created.
    // `busyTimeoutMs` is how long a write waits for another process (say the
    // sqlite3 tool) holding the file.
    static std::unique_ptr<PrefsStore> open(const std::string& path,
                                            int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // A store that keeps nothing after the process ends.
    static std::unique_ptr<PrefsStore> inMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    bool hasKey(std::string_view key) const;
    // Each returns true once the change is on disk (or, in memory, made).
    bool setInt(std::string_view key, std::int32_t value);
    bool deleteKey(std::string_view key);
    // Sets (a value) and deletes (nullopt) in order, as one transaction: all
    // of them or, returning false with an error logged, none.
    bool commit(const std::vector<Change>& changes);

    // False for an in-memory store, including the fallback after a failed open.
    bool isPersistent() const { return database_ != nullptr; }
    // The file behind the store; empty in memory.
    const std::string& path() const { return path_; }
    std::size_t size() const { return values_.size(); }

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    PrefsStore(std::unique_ptr<PrefsDatabase> database, std::string path, Values values);
    void applyToMemory(const Change& change);

    std::unique_ptr<PrefsDatabase> database_;
    std::string path_;
    Values values_;
};

}  // namespace engine
