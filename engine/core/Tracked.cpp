/*
 * Hands each tracked thing a slot in one shared table and turns ids back into pointers.
 * Construction takes a slot, destruction frees it and raises its generation, and resolve accepts
 * an id only if its generation still matches.
 */
#include "engine/core/Tracked.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Tracked* item = nullptr;
    std::uint32_t generation = 1;
};

// Everything lives on the main thread, so the table needs no lock.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> freeList;
    std::uint32_t live = 0;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

TrackedId acquire(Tracked* item) {
    SlotTable& t = table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        // Freed slots are reused first, so the table grows only to the highest number alive at
        // once.
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].item = item;
    ++t.live;
    return {index, t.slots[index].generation};
}

}  // namespace

Tracked::Tracked() : id_(acquire(this)) {}

// The copy takes its own slot; with a shared id, two destructors would free the same one.
Tracked::Tracked(const Tracked&) : id_(acquire(this)) {}

Tracked::~Tracked() {
    SlotTable& t = table();
    Slot& slot = t.slots[id_.index];
    slot.item = nullptr;
    ++slot.generation;
    // Skips 0 when the counter wraps around.
    if (slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(id_.index);
    --t.live;
}

Tracked* Tracked::resolve(TrackedId id) {
    if (!id) return nullptr;
    SlotTable& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    // If slot 5 was freed at generation 1, it is now at 2, so an old id {5, 1} gives nullptr even
    // when the slot is in use again.
    return slot.generation == id.generation ? slot.item : nullptr;
}

std::uint32_t Tracked::liveCount() {
    return table().live;
}

}  // namespace engine
