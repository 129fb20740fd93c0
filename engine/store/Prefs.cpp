/*
 * Holds the one store in a function-local static, so it is ready even for calls made during static
 * initialisation elsewhere.
 */
#include "engine/store/Prefs.h"

#include <utility>

namespace engine {

namespace {

std::unique_ptr<PrefsStore>& slot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

void Prefs::install(std::unique_ptr<PrefsStore> store) {
    slot() = std::move(store);
}

PrefsStore& Prefs::store() {
    auto& store = slot();
    if (!store) store = PrefsStore::inMemory();
    return *store;
}

}  // namespace engine
