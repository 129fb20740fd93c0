/*
 * Keeps a map from device fingers to small ids, where press() claims an id, find() looks it up and
 * release() frees it for another finger.
 */
#include "engine/media/input/FingerIds.h"

#include <set>

namespace engine {

int FingerIds::press(std::int64_t deviceFinger) {
    // A second press without a release keeps its id.
    if (auto it = ids_.find(deviceFinger); it != ids_.end()) return it->second;
    std::set<int> used;
    for (const auto& [finger, id] : ids_) used.insert(id);
    // With 0 and 2 taken, the new finger gets 1.
    int id = 0;
    while (used.count(id)) ++id;
    ids_[deviceFinger] = id;
    return id;
}

std::optional<int> FingerIds::find(std::int64_t deviceFinger) const {
    auto it = ids_.find(deviceFinger);
    if (it == ids_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> FingerIds::release(std::int64_t deviceFinger) {
    auto it = ids_.find(deviceFinger);
    if (it == ids_.end()) return std::nullopt;
    int id = it->second;
    ids_.erase(it);
    return id;
}

}  // namespace engine
