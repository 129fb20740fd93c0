#include "engine/store/PrefsStore.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/store/DamagedFile.h"
#include "engine/store/PrefsDatabase.h"

namespace engine {

namespace fs = std::filesystem;

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database, std::string path, Values values)
    : database_(std::move(database)), path_(std::move(path)), values_(std::move(values)) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}, {}));
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path, int busyTimeoutMs) {
    if (path.empty()) {
        Log::error("prefs: no file given; keeping entries in memory for this run");
        return inMemory();
    }
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) Log::error("prefs: cannot create " + parent.string() + ": " + ec.message());
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        auto opened = PrefsDatabase::open(path, busyTimeoutMs);
        if (opened.status == PrefsDatabase::OpenStatus::Ok) {
            return std::unique_ptr<PrefsStore>(
                new PrefsStore(std::move(opened.database), path, std::move(opened.values)));
        }
        Log::error("prefs: " + path + " " + opened.reason);
        if (opened.status == PrefsDatabase::OpenStatus::Busy || attempt > 0) break;
        // Nothing is lost by setting it aside: the file is renamed, not removed.
        std::error_code ec;
        if (DamagedFile::setAside(path).empty() && fs::exists(path, ec)) break;
    }
    Log::error("prefs: keeping entries in memory for this run; they will not be saved");
    return inMemory();
}

std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool PrefsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PrefsStore::setInt(std::string_view key, std::int32_t value) {
    if (database_ && !database_->write(key, value)) return false;
    applyToMemory({std::string(key), value});
    return true;
}

bool PrefsStore::deleteKey(std::string_view key) {
    if (database_ && !database_->erase(key)) return false;
    applyToMemory({std::string(key), std::nullopt});
    return true;
}

bool PrefsStore::commit(const std::vector<Change>& changes) {
    if (changes.empty()) return true;
    if (database_ && !database_->apply(changes)) {
        Log::error("prefs: a change of " + std::to_string(changes.size()) +
                   " entries failed; none of them was made");
        return false;
    }
    for (const Change& change : changes) applyToMemory(change);
    return true;
}

void PrefsStore::applyToMemory(const Change& change) {
    if (change.second) {
        values_.insert_or_assign(change.first, *change.second);
    } else {
        values_.erase(change.first);
    }
}

}  // namespace engine
