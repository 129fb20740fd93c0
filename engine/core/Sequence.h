#pragma once

#include <functional>

#include "engine/core/Tween.h"

namespace engine {

// Tweens, waits and calls in the order they happen, built with
// Tweens::sequence() and then
//     seq.append(Tweens::scale(pop, 1.0f, 0.5f))    // after all before it
//        .join(MediaTweens::fade(label, 1, 0.5f))   // alongside the last step
//        .appendInterval(0.5f)                      // a wait
//        .appendCallback([h] { ... });              // a call
// It starts in the next tween tick. Each step begins when the steps before
// it have ended, as if started from their completion: a tween appended
// after another first moves in the frame after that one ended. A tween in
// a sequence waits for its turn; a step whose target is gone, or that is
// killed, counts as ended. A sequence is itself a tween: it can be awaited
// in a routine, killed, given an onComplete or a delay, or appended to
// another sequence. Ease and loops do not apply to a sequence.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(TweenManager* manager, std::uint64_t id) : Tween(manager, id) {}

    Sequence& append(Tween step);
    Sequence& join(Tween step);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> call);
    // A call at the start of the last step.
    Sequence& joinCallback(std::function<void()> call);
};

}  // namespace engine
