#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/store/PrefsStore.h"

namespace engine {

// The game's one key-value store, reachable from anywhere. The app installs
// the file-backed store at start; until then (and in tests and tools that
// never do) an in-memory store is made on first use.
class Prefs {
public:
    // nullptr drops the current store; the next use makes an in-memory one.
    static void install(std::unique_ptr<PrefsStore> store);
    // Ask again rather than keeping the reference: install() destroys the old store.
    static PrefsStore& store();

    static std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) {
        return store().getInt(key, fallback);
    }
    static bool setInt(std::string_view key, std::int32_t value) {
        return store().setInt(key, value);
    }
    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static bool hasEntry(std::string_view key) { return store().hasEntry(key); }
    static bool setIntDeferred(std::string_view key, std::int32_t value) {
        return store().setIntDeferred(key, value);
    }
    static bool deleteKey(std::string_view key) { return store().deleteKey(key); }
    static bool commit(const std::vector<PrefsStore::Change>& changes) {
        return store().commit(changes);
    }
};

}  // namespace engine
