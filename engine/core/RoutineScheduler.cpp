/*
 * Runs coroutines on behalf of components. An entry holds the outermost routine, but waits are
 * read from, and resumption goes to, the innermost awaited child. start runs a routine up to its
 * first wait, tick resumes those whose wait has ended, and wake ends a token wait from outside.
 * Since a running routine may start or stop others, or itself, loops work on copied ids, entries
 * are looked up again after a step, and destruction is put off while a routine is executing.
 */
#include "engine/core/RoutineScheduler.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentScope.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Game time is summed frame by frame; a small slack keeps a 0.8 s wait from
// missing its frame by a rounding error.
constexpr double kSlack = 1e-6;

// The deepest child is the one actually suspended; its parents wait for it to end.
Routine::Handle innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    stopEverything();
}

RoutineId RoutineScheduler::start(Component& owner, std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const std::uint64_t id = nextId_++;
    // Ids only grow and the map is sorted by id, so walking it gives start order.
    entries_[id] = Entry{Handle<Component>(owner), owner.trackedId(), std::move(name), h};
    resume(id);
    // The first step has already run; a routine that ended in it yields an empty id.
    return entries_.count(id) ? RoutineId{id} : RoutineId{};
}

bool RoutineScheduler::ready(const RoutineWait& w) {
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Frame:
            return Time::frameCount() > w.afterFrame;
        case RoutineWait::Kind::GameTime:
            // With the slack, a wait until 2.8 passes at a clock of 2.7999995, as the sum is
            // 2.8000005.
            return Time::frameCount() > w.afterFrame && Time::time() + kSlack >= w.until;
        case RoutineWait::Kind::RealTime:
            return Time::frameCount() > w.afterFrame && Time::unscaledTime() + kSlack >= w.until;
        case RoutineWait::Kind::Child:
        // Neither ends by polling: a child hands control back to its parent when it ends, and a
        // Wake wait ends through wake.
        case RoutineWait::Kind::Wake:
            return false;
    }
    return false;
}

void RoutineScheduler::resume(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // While this count is above zero, finishIfDone leaves the coroutine alone, so a routine that
    // cancels itself is not destroyed in mid-step.
    ++it->second.executing;
    {
        ComponentScope scope(it->second.ownerId);
        // Steps can nest, as when one routine starts another, so the outer id is put back
        // afterwards.
        const std::uint64_t outer = std::exchange(current_, id);
        innermost(it->second.root).resume();
        current_ = outer;
    }
    it = entries_.find(id);
    if (it == entries_.end()) return;
    --it->second.executing;
    finishIfDone(id);
}

void RoutineScheduler::finishIfDone(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.executing > 0) return;
    if (it->second.cancelled || it->second.root.done()) {
        Routine::Handle h = it->second.root;
        // The entry goes first, because destroying the coroutine runs the destructors of its
        // locals, which may call back into the scheduler.
        entries_.erase(it);
        h.destroy();
    }
}

void RoutineScheduler::cancel(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    it->second.cancelled = true;
    // A routine that stops itself runs on to its next wait, then ends.
    finishIfDone(id);
}

void RoutineScheduler::stop(RoutineId id) {
    cancel(id.value);
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    // cancel may erase entries, so the ids are gathered before any is cancelled.
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_) {
        if (e.ownerId == owner.trackedId() && e.name == name) ids.push_back(id);
    }
    for (auto id : ids) cancel(id);
}

void RoutineScheduler::stopAll(const Component& owner) {
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_) {
        if (e.ownerId == owner.trackedId()) ids.push_back(id);
    }
    for (auto id : ids) cancel(id);
}

void RoutineScheduler::stopEverything() {
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (auto id : ids) cancel(id);
}

void RoutineScheduler::wake(RoutineId id, std::uint64_t token, bool completed) {
    auto it = entries_.find(id.value);
    if (it == entries_.end() || it->second.cancelled) return;
    RoutineWait& w = innermost(it->second.root).promise().wait;
    // A token that does not match belongs to an earlier wait, and must not end the present one.
    if (w.kind != RoutineWait::Kind::Wake || w.token != token) return;
    w.completed = completed;
    Component* owner = it->second.owner.get();
    // A routine in mid-step is not suspended and cannot be resumed here, so its wait is only
    // cleared.
    if (!completed || it->second.executing > 0 || !owner || !owner->isActiveAndEnabled()) {
        // The next tick resumes it, or cancels it when its owner is gone.
        w.kind = RoutineWait::Kind::None;
        return;
    }
    w.kind = RoutineWait::Kind::None;
    resume(id.value);
}

void RoutineScheduler::nextWake(FrameWake& wake) const {
    for (const auto& [id, e] : entries_) {
        // A cancelled routine will not be resumed, so it must not keep the frame loop awake.
        if (e.cancelled) continue;
        const RoutineWait& w = innermost(e.root).promise().wait;
        switch (w.kind) {
            case RoutineWait::Kind::GameTime:
                wake.inGameSeconds(w.until - Time::time(), Time::timeScale());
                break;
            case RoutineWait::Kind::RealTime:
                wake.in(w.until - Time::unscaledTime());
                break;
            case RoutineWait::Kind::Wake:
                break;  // the tween it awaits keeps the frames coming
            default:
                wake.atOnce();
                break;
        }
    }
}

bool RoutineScheduler::tick() {
    bool resumed = false;
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    // Routines started during this tick are not in the copy; they have had their first step and
    // are next looked at in the following tick.
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (auto id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.cancelled) continue;
        Component* owner = it->second.owner.get();
        // An inactive or disabled owner ends its routine for good; it is not paused.
        if (!owner || !owner->isActiveAndEnabled()) {
            cancel(id);
            continue;
        }
        if (ready(innermost(it->second.root).promise().wait)) {
            resume(id);
            resumed = true;
        }
    }
    return resumed;
}

}  // namespace engine
