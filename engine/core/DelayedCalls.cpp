/*
 * Keeps named calls in one list with their due times and fires the due ones from tick().
 * Cancelling only marks an entry, and tick() erases marked ones at its end. A fired function may
 * itself add or cancel calls, so tick() works from ids and finds each entry again before using it.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentScope.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Absorbs rounding in the clock: a call due at 0.5 fires when the time reads 0.4999999, not a
// frame later.
constexpr double kSlack = 1e-6;
}

void DelayedCalls::add(Component& owner, std::string name, double delay, double repeatRate,
                       std::function<void()> call) {
    // The handle tells whether the owner still lives; the id is what cancelling and the scope go
    // by.
    calls_.push_back(Call{nextId_++, Handle<Component>(owner), owner.trackedId(), std::move(name),
                          Time::time() + std::max(0.0, delay), std::max(0.0, repeatRate),
                          std::move(call)});
}

void DelayedCalls::cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_) {
        if (c.ownerId == owner.trackedId() && c.name == name) c.cancelled = true;
    }
}

void DelayedCalls::cancelAll(const Component& owner) {
    for (auto& c : calls_) {
        if (c.ownerId == owner.trackedId()) c.cancelled = true;
    }
}

bool DelayedCalls::pending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerId == owner.trackedId() && c.name == name;
    });
}

void DelayedCalls::nextWake(FrameWake& wake) const {
    for (const Call& c : calls_) {
        if (!c.cancelled) wake.inGameSeconds(c.due - Time::time(), Time::timeScale());
    }
}

bool DelayedCalls::tick() {
    bool called = false;
    // Calls added while firing wait for the next frame.
    const std::size_t n = calls_.size();
    std::vector<std::uint64_t> due;
    for (std::size_t i = 0; i < n; ++i) {
        if (!calls_[i].cancelled && Time::time() + kSlack >= calls_[i].due) {
            due.push_back(calls_[i].id);
        }
    }
    // Calls fire in the order they were added, not by due time.
    for (std::uint64_t id : due) {
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        // A function fired earlier in this pass may have cancelled this call or cleared the list.
        if (it == calls_.end() || it->cancelled) continue;
        if (!it->owner) {
            it->cancelled = true;
            continue;
        }
        // Copied out because the function may add calls, and a growing vector would move the entry
        // it runs from.
        auto fn = it->fn;
        if (it->repeatRate > 0) {
            // Counts from the old due time so that lateness does not add up: due at 2.0 with rate
            // 1 and fired at 2.3, it is next due at 3.0. After a long frame it catches up by one
            // call per tick.
            it->due += it->repeatRate;
        } else {
            // Retired before it runs, so the function can add a call of the same name and that new
            // one is kept.
            it->cancelled = true;
        }
        ComponentScope scope(it->ownerId);
        fn();
        called = true;
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled || !c.owner; }),
                 calls_.end());
    return called;
}

}  // namespace engine
