/*
 * Holds the parts of a routine that need the clock or the log: recording a wait, letting go of a
 * finished child and reporting exceptions.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends; the game goes on.
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine ended by an unknown exception");
    }
}

void Routine::ChildAwaiter::await_resume() noexcept {
    // Unlinking the child makes the parent the innermost routine again, the one the scheduler
    // resumes.
    if (parentOf && parentOf.promise().child == child && child) {
        child.destroy();
        parentOf.promise().child = {};
        parentOf.promise().wait = {};
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineWait w;
    w.kind = kind;
    // The scheduler compares this with the current frame, so even a wait of zero seconds lasts
    // until a later frame.
    w.afterFrame = Time::frameCount();
    if (kind == RoutineWait::Kind::GameTime) w.until = Time::time() + seconds;
    if (kind == RoutineWait::Kind::RealTime) w.until = Time::unscaledTime() + seconds;
    h.promise().wait = w;
}

}  // namespace engine
