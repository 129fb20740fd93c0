#pragma once

#include <functional>

#include "engine/core/Sequence.h"
#include "engine/core/TweenManager.h"
#include "engine/core/Vec3.h"

namespace engine {

class Object;

// The tweens scenes use on transforms, plus a plain value tween that the
// media layer builds colour, alpha and camera tweens on. All run in game
// time unless set to real time, and end silently if their target goes or
// the component that started them (see Tween). In a routine:
//     co_await Tweens::move(girl, spot, 4.0f).setEase(Ease::Linear);
//     co_await Tweens::parallel(Tweens::scale(a, 1.0f, 0.5f), Tweens::scale(b, 1.0f, 0.5f));
//     co_await Tweens::sequence().append(...).appendInterval(0.5f).appendCallback(...);
class Tweens {
public:
    static Tween move(Object& target, Vec3 to, float duration);
    static Tween moveX(Object& target, float x, float duration);
    static Tween moveY(Object& target, float y, float duration);
    static Tween localMove(Object& target, Vec3 to, float duration);
    static Tween scale(Object& target, float to, float duration);
    static Tween scale(Object& target, Vec3 to, float duration);
    static Tween scaleX(Object& target, float to, float duration);
    static Tween scaleY(Object& target, float to, float duration);
    static Tween rotate(Object& target, float toDegrees, float duration);
    static Tween localRotate(Object& target, float toDegrees, float duration);
    // Moves to `to` in `jumps` hops of `height` world units.
    static Tween jump(Object& target, Vec3 to, float height, int jumps, float duration);
    // Calls `set` with values from `from` to `to`; ends when `owner` goes.
    static Tween value(TrackedId owner, float from, float to, float duration,
                       std::function<void(float)> set);
    // A general tween: `begin` reads the start state, `apply` gets progress 0..1.
    static Tween custom(TrackedId owner, float duration, std::function<void()> begin,
                        std::function<void(float)> apply);

    // An empty sequence to append steps to (see Sequence).
    static Sequence sequence();
    // These tweens side by side, as one tween that ends with the last.
    template <class... T>
    static Sequence parallel(T... tweens) {
        Sequence group = sequence();
        (group.join(tweens), ...);
        return group;
    }

    static void killAll();
    static void kill(const Object& target);
};

}  // namespace engine
