#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ease.h"
#include "engine/core/Routine.h"

namespace engine {

class TweenManager;

// A running tween, set up by chaining:
//     Tweens::move(obj, to, 0.5f).setEase(Ease::OutBack).onComplete([h] { ... });
// Every call on a tween that has ended does nothing.
//
// A tween is bound to its target and to the component whose code started
// it (a hook, a routine, a delayed call, another tween's completion; see
// ComponentScope). It ends silently with either, so its completion may
// capture `this` of that component.
//
// Inside a routine, `co_await` waits for it to end; the value says whether
// it ran to its end (false when killed or its target or owner went):
//     co_await Tweens::scale(pop, 1.0f, 0.5f).setEase(Ease::OutBack);
//     co_await waitSeconds(0.5);
//     if (!co_await Tweens::fade(label, 0, 0.3f)) co_return;
// A completed tween resumes the routine inside the same frame, just as its
// completion callback would run. Don't put a capturing lambda in the same
// expression as a co_await (a GCC 12 fault); set it up in a statement of
// its own. Groups of tweens are Sequences (see Sequence.h).
class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // Runs in real time, so a time scale of 0 does not hold it.
    Tween& setRealTime(bool on = true);
    // -1 loops for ever; yoyo plays every other loop backwards.
    Tween& setLoops(int loops, bool yoyo = false);
    Tween& onComplete(std::function<void()> done);
    void kill();
    bool active() const;
    std::uint64_t id() const { return id_; }

    struct Awaiter {
        TweenManager* manager;
        std::uint64_t id;
        Routine::Handle waiting = {};
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h);
        bool await_resume() const noexcept { return waiting && waiting.promise().wait.completed; }
    };
    Awaiter operator co_await() const { return Awaiter{manager_, id_}; }

protected:
    TweenManager* manager_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
