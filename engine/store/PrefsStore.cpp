/*
 * Keeps integer entries in a map backed by a SQLite file, or by nothing when no database could be
 * opened. Opening falls back in steps, from the file as it stands to a fresh one, a read-only one
 * or plain memory. Reads touch the map alone, while changes pass through write() on their way to
 * the file before applyToMemory() shows them to readers. setIntDeferred() departs from that order:
 * it updates the map even after a refusal and leaves the value in pending_, which the next write()
 * carries along.
 */
#include "engine/store/PrefsStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/store/DamagedFile.h"
#include "engine/store/PrefsDatabase.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// What lies at `path` without following a link: 0 when nothing does.
mode_t typeAt(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// SQLite's -wal and -shm must be plain files. A folder or a link in their
// place says nothing about the store itself: move it out of the way (never
// following it) rather than setting a healthy store aside.
void clearCompanions(const std::string& path) {
    // Must run before SQLite opens the database, because it looks for these two names beside the
    // file.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        const mode_t type = typeAt(companion);
        if (type == 0 || type == S_IFREG) continue;
        const std::string target = DamagedFile::freeName(companion, "moved");
        if (std::rename(companion.c_str(), target.c_str()) == 0) {
            Log::error("prefs: " + companion + " was not a plain file; moved it aside as " +
                       target);
        } else {
            // A failed rename is only logged; the open that follows then decides what becomes of
            // the store.
            Log::error("prefs: " + companion + " is not a plain file and cannot be moved");
        }
    }
}

// Deletes count as well as sets, since removing an entry destroys its stored value just as
// overwriting it does.
bool touchesAny(const std::vector<PrefsStore::Change>& changes,
                const std::set<std::string, std::less<>>& keys) {
    return std::any_of(changes.begin(), changes.end(),
                       [&](const PrefsStore::Change& c) { return keys.count(c.first) != 0; });
}

}  // namespace

// The normal timeout is remembered here because write() shortens the database's own for retries
// and needs this copy to restore it.
PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database, std::string path, Values values)
    : database_(std::move(database)), path_(std::move(path)), values_(std::move(values)) {
    if (database_) busyTimeoutMs_ = database_->busyTimeout();
}

PrefsStore::~PrefsStore() {
    if (pending_.empty() || !database_) return;
    // The last chance: wait for the file as long as any write would.
    database_->setQuiet(false);
    database_->setBusyTimeout(busyTimeoutMs_);
    if (!flush()) {
        Log::error("prefs: " + std::to_string(pending_.size()) + " entries could not be saved to " +
                   path_ + " before the game ended");
    }
}

// A null database is what marks a store as memory only: write() then reports success without
// writing. The constructor is private, so std::make_unique could not call it.
std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}, {}));
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path, int busyTimeoutMs) {
    if (path.empty()) {
        Log::error("prefs: no file given; keeping entries in memory for this run");
        return inMemory();
    }
    // A bare name such as "prefs.sqlite" has an empty parent, and there is no folder to create. If
    // creating one fails, the open is still tried, and its failure leads to the memory fallback.
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) Log::error("prefs: cannot create " + parent.string() + ": " + ec.message());
    }
    if (auto store = openFile(path, busyTimeoutMs)) return store;
    Log::error("prefs: keeping entries in memory for this run; they will not be saved");
    return inMemory();
}

// Returns null when neither a writable nor a read-only store can be had, which open() turns into a
// memory store.
std::unique_ptr<PrefsStore> PrefsStore::openFile(const std::string& path, int busyTimeoutMs) {
    clearCompanions(path);
    // A folder, a device or a link where the file belongs cannot be our
    // store; setting it aside renames the link itself, never its target.
    if (const mode_t type = typeAt(path); type != 0 && type != S_IFREG) {
        Log::error("prefs: " + path + " is not a plain file");
        if (DamagedFile::setAside(path).empty()) return nullptr;
    }

    auto make = [&](PrefsDatabase::Opened& opened) {
        std::unique_ptr<PrefsStore> store(
            new PrefsStore(std::move(opened.database), path, std::move(opened.values)));
        store->readOnly_ = opened.readOnly;
        // A key that is inexact but has no value held no number at all. For example, 150.5 is read
        // as 150 and is only inexact, while "abc" is unreadable too, so hasKey() is false and
        // hasEntry() true. The loop has to finish before the set is moved away below.
        for (const std::string& key : opened.inexact) {
            if (!store->values_.count(key)) store->unreadable_.insert(key);
        }
        store->inexact_ = std::move(opened.inexact);
        return store;
    };
    // The second round exists only for the fresh file that follows setting a damaged one aside; if
    // that fails too, the loop gives up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto opened = PrefsDatabase::open(path, busyTimeoutMs);
        if (opened.status == PrefsDatabase::OpenStatus::Ok) return make(opened);
        Log::error("prefs: " + path + " " + opened.reason);
        if (opened.status == PrefsDatabase::OpenStatus::Unwritable) {
            // Sound but not writable here (a read-only folder or disk): show
            // what it holds rather than starting from nothing.
            auto readOnly = PrefsDatabase::open(path, busyTimeoutMs, true);
            if (readOnly.status == PrefsDatabase::OpenStatus::Ok) return make(readOnly);
            Log::error("prefs: " + path + " cannot be read either: " + readOnly.reason);
            return nullptr;
        }
        // A busy file may be perfectly sound, so it is neither renamed nor replaced.
        if (opened.status == PrefsDatabase::OpenStatus::Busy || attempt > 0) break;
        // Nothing is lost by setting it aside: the file is renamed, not removed.
        if (DamagedFile::setAside(path).empty() && typeAt(path) != 0) break;
    }
    return nullptr;
}

PrefsStore::Saving PrefsStore::saving() const {
    if (!database_) return Saving::InMemory;
    return readOnly_ ? Saving::ReadOnly : Saving::ToFile;
}

std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t fallback) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool PrefsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PrefsStore::hasEntry(std::string_view key) const {
    return hasKey(key) || unreadable_.count(key) != 0;
}

bool PrefsStore::setInt(std::string_view key, std::int32_t value) {
    Change change{std::string(key), value};
    // The file comes first: if it refuses, the map keeps the old value and readers never see one
    // that was not accepted.
    if (!write({change})) return false;
    applyToMemory(change);
    return true;
}

bool PrefsStore::deleteKey(std::string_view key) {
    Change change{std::string(key), std::nullopt};
    if (!write({change})) return false;
    applyToMemory(change);
    return true;
}

bool PrefsStore::commit(const std::vector<Change>& changes) {
    if (changes.empty()) return true;
    if (!write(changes)) {
        Log::error("prefs: a change of " + std::to_string(changes.size()) +
                   " entries failed; none of them was made");
        return false;
    }
    // Applied in the given order, so when a key appears twice its last change wins.
    for (const Change& change : changes) applyToMemory(change);
    return true;
}

bool PrefsStore::setIntDeferred(std::string_view key, std::int32_t value) {
    Change change{std::string(key), value};
    const bool written = write({change});
    // Done whether or not the file accepted the value, and before `change` is moved into pending_.
    applyToMemory(change);
    if (written) return true;
    // Keeps one pending value per key, the newest: if 150 is refused and then 170, only 170 waits.
    std::erase_if(pending_, [&](const Change& c) { return c.first == change.first; });
    if (pending_.empty()) {
        Log::error("prefs: '" + change.first + "' is kept in memory until " + path_ +
                   " can be written again");
    }
    pending_.push_back(std::move(change));
    return false;
}

bool PrefsStore::flush() {
    // An empty list is enough, because write() adds whatever is pending itself.
    return pending_.empty() || write({});
}

// Brings the file up to date with `changes` and the pending entries together; the map is left to
// the caller. On failure pending_ is untouched, so nothing waiting is lost.
bool PrefsStore::write(const std::vector<Change>& changes) {
    if (!database_) return true;
    // What is pending goes with the change, unless the change replaces it.
    std::vector<Change> all;
    // Example: with 150 pending for a key and a new change setting it to 170, the 150 is dropped
    // here, so the file gets a single value for that key.
    for (const Change& p : pending_) {
        if (std::none_of(changes.begin(), changes.end(),
                         [&](const Change& c) { return c.first == p.first; })) {
            all.push_back(p);
        }
    }
    all.insert(all.end(), changes.begin(), changes.end());
    if (all.empty()) return true;

    // Once writes are being refused, another refusal is expected: try
    // quickly and quietly, so that play does not stall or flood the log.
    const bool retrying = !pending_.empty();
    database_->setBusyTimeout(retrying ? std::min(busyTimeoutMs_, kRetryBusyTimeoutMs)
                                       : busyTimeoutMs_);
    database_->setQuiet(retrying);
    // Checks the merged list, not just `changes`, because a pending entry may also overwrite an
    // inexact value.
    bool ok = keepInexact(all);
    if (ok)
        ok = all.size() == 1 && all.front().second
                 ? database_->write(all.front().first, *all.front().second)
             : all.size() == 1 ? database_->erase(all.front().first)
                               : database_->apply(all);
    // Restored before the result is looked at, so a refused retry does not leave the database
    // quiet or impatient.
    database_->setQuiet(false);
    database_->setBusyTimeout(busyTimeoutMs_);
    if (!ok) return false;
    // Each pending entry was either part of `all` or replaced by a newer change, so none is left
    // to write.
    pending_.clear();
    // These keys now hold a proper number or are gone, so hasEntry() must stop reporting the old
    // unreadable value.
    for (const Change& change : all) unreadable_.erase(change.first);
    return true;
}

// Returning false stops write() before it touches the database, so the original values stay in
// place.
bool PrefsStore::keepInexact(const std::vector<Change>& changes) {
    if (!touchesAny(changes, inexact_)) return true;
    const std::string target = DamagedFile::freeName(path_, "kept");
    if (!database_->copyTo(target)) {
        std::error_code ec;
        // Removes whatever a failed copy left behind; an error in doing so is ignored, as the
        // write is refused anyway.
        fs::remove(target, ec);
        Log::error("prefs: " + path_ +
                   " holds values that could not be read as they stand; they are not "
                   "overwritten until a copy of the file can be kept");
        return false;
    }
    Log::error("prefs: copied " + path_ + " to " + target +
               " before overwriting values that could not be read as they stand");
    keptCopy_ = target;
    // The copy holds the whole file, so it covers every inexact key at once and later writes need
    // no other.
    inexact_.clear();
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
