/*
 * Implements Tween as a light handle of manager and id. Each call looks the entry up again, so a
 * setter or kill on a tween that has ended does nothing. Awaiting one parks the routine until the
 * manager calls the waiter left in the entry.
 */
#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"

namespace engine {

Tween& Tween::setEase(Ease ease) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->ease = ease;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::setRealTime(bool on) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->realTime = on;
    return *this;
}
Tween& Tween::setLoops(int loops, bool yoyo) {
    if (manager_)
        if (auto* e = manager_->find(id_)) {
            // 0 loops would mean no run at all, so it counts as 1; negative values pass through.
            e->loops = loops == 0 ? 1 : loops;
            e->yoyo = yoyo;
        }
    return *this;
}
Tween& Tween::onComplete(std::function<void()> done) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->done = std::move(done);
    return *this;
}
void Tween::kill() {
    if (manager_)
        if (auto* e = manager_->find(id_)) manager_->die(*e);
}
bool Tween::active() const {
    return manager_ && manager_->find(id_) != nullptr;
}

// A tween that is already gone does not suspend the routine.
bool Tween::Awaiter::await_ready() const noexcept {
    return !manager || !manager->find(id);
}

void Tween::Awaiter::await_suspend(Routine::Handle h) {
    waiting = h;
    RoutineScheduler& routines = Engine::instance().routines();
    const std::uint64_t token = routines.newToken();
    RoutineWait& w = h.promise().wait;
    // Clears what an earlier wait left behind before the new kind and token are set.
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::Wake;
    w.token = token;
    const RoutineId routine = routines.current();
    TweenManager::Entry* e = manager->find(id);
    // The entry is there because await_ready has just found it. The waiter keeps the routine's id
    // and token, not its coroutine handle, and passes on whether the tween completed.
    e->waiters.push_back(
        [&routines, routine, token](bool completed) { routines.wake(routine, token, completed); });
}

}  // namespace engine
