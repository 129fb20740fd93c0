/*
 * Builds tweens that change an object's transform and hands them to the engine's tween manager.
 * The property helpers turn a getter and a setter into a pair of lambdas, and custom() wraps the
 * pair in a track. The manager calls the first once, when the delay is over, and the second with
 * the eased progress as the tween moves. Both share the start value, so a tween leaves from where
 * the object is when it begins to move, not from where it was when the tween was made.
 */
#include "engine/core/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// The begin function may be empty, as value() leaves it; the apply function is called without a
// check and must be set.
class LambdaTrack : public TweenTrack {
public:
    LambdaTrack(std::function<void()> b, std::function<void(float)> a)
        : begin_(std::move(b)), apply_(std::move(a)) {}
    void begin() override {
        if (begin_) begin_();
    }
    void apply(float t) override { apply_(t); }

private:
    std::function<void()> begin_;
    std::function<void(float)> apply_;
};

// Reads the start value when the tween begins and eases it towards `to`.
// Tracks capture a handle, not the object: the manager drops the tween
// before the next apply once the object is gone.
template <typename V, typename Get, typename Set>
Tween propertyTween(Object& target, float duration, V to, Get get, Set set) {
    // Shared because two separate lambdas use it: the first writes it, the second reads it. It is
    // written once, so each loop starts again from the same value.
    auto from = std::make_shared<V>();
    Handle<Object> h(target);
    return Tweens::custom(
        target.trackedId(), duration,
        [h, from, get] {
            if (Object* o = h.get()) *from = get(*o);
        },
        [h, from, to, set](float t) {
            // An ease such as OutBack takes progress past 1, and the value then goes beyond `to`:
            // from 0 to 10, progress 1.1 gives 11.
            if (Object* o = h.get()) set(*o, *from + (to - *from) * t);
        });
}

Vec3 getPos(Object& o) {
    return o.transform().position();
}
void setPos(Object& o, Vec3 p) {
    o.transform().setPosition(p);
}
Vec3 getScale(Object& o) {
    return o.transform().localScale();
}
void setScale(Object& o, Vec3 s) {
    o.transform().setLocalScale(s);
}

// Changes one axis only, so that an x and a y tween can run together.
Tween axisTween(Object& target, float duration, float to, Vec3 (*get)(Object&),
                void (*set)(Object&, Vec3), float Vec3::*axis) {
    return propertyTween(
        target, duration, to, [get, axis](Object& o) { return get(o).*axis; },
        [get, set, axis](Object& o, float value) {
            // Read anew at each step, so the other axes keep what was written to them since the
            // last one.
            Vec3 v = get(o);
            v.*axis = value;
            set(o, v);
        });
}

}  // namespace

Tween Tweens::custom(TrackedId owner, float duration, std::function<void()> begin,
                     std::function<void(float)> apply) {
    // `owner` becomes the entry's target, so kill() on that object ends this tween too. The
    // component it is bound to comes from the scope current at this call.
    return Engine::instance().tweens().add(
        owner, duration, std::make_unique<LambdaTrack>(std::move(begin), std::move(apply)));
}

Tween Tweens::value(TrackedId owner, float from, float to, float duration,
                    std::function<void(float)> set) {
    return custom(owner, duration, nullptr,
                  [from, to, set](float t) { set(from + (to - from) * t); });
}

Tween Tweens::move(Object& target, Vec3 to, float duration) {
    return propertyTween(target, duration, to, getPos, setPos);
}

Tween Tweens::moveX(Object& target, float x, float duration) {
    return axisTween(target, duration, x, getPos, setPos, &Vec3::x);
}

Tween Tweens::moveY(Object& target, float y, float duration) {
    return axisTween(target, duration, y, getPos, setPos, &Vec3::y);
}

Tween Tweens::localMove(Object& target, Vec3 to, float duration) {
    return propertyTween(
        target, duration, to, [](Object& o) { return o.transform().localPosition(); },
        [](Object& o, Vec3 p) { o.transform().setLocalPosition(p); });
}

Tween Tweens::scale(Object& target, float to, float duration) {
    return scale(target, Vec3{to, to, to}, duration);
}

Tween Tweens::scale(Object& target, Vec3 to, float duration) {
    return propertyTween(target, duration, to, getScale, setScale);
}

Tween Tweens::scaleX(Object& target, float to, float duration) {
    return axisTween(target, duration, to, getScale, setScale, &Vec3::x);
}

Tween Tweens::scaleY(Object& target, float to, float duration) {
    return axisTween(target, duration, to, getScale, setScale, &Vec3::y);
}

Tween Tweens::rotate(Object& target, float toDegrees, float duration) {
    // The numbers are interpolated as they are, with no search for the shorter way round: 350 to
    // 10 turns back through 180.
    return propertyTween(
        target, duration, toDegrees, [](Object& o) { return o.transform().rotation(); },
        [](Object& o, float degrees) { o.transform().setRotation(degrees); });
}

Tween Tweens::localRotate(Object& target, float toDegrees, float duration) {
    return propertyTween(
        target, duration, toDegrees, [](Object& o) { return o.transform().localRotation(); },
        [](Object& o, float degrees) { o.transform().setLocalRotation(degrees); });
}

Tween Tweens::jump(Object& target, Vec3 to, float height, int jumps, float duration) {
    auto from = std::make_shared<Vec3>();
    Handle<Object> h(target);
    jumps = std::max(1, jumps);
    Tween tw = custom(
        target.trackedId(), duration,
        [h, from] {
            if (Object* o = h.get()) *from = o->transform().position();
        },
        [h, from, to, height, jumps](float t) {
            Object* o = h.get();
            if (!o) return;
            Vec3 p = Vec3::lerp(*from, to, t);
            // Each hop is a parabola from 0 up to `height` and back. With 2 jumps, t = 0.25 gives
            // hop 0.5 and adds 4 * height * 0.25, the full height; t = 0.5 gives hop 0, back on
            // the path.
            const float hop = t >= 1 ? 0 : std::fmod(t * static_cast<float>(jumps), 1.0f);
            p.y += 4 * height * hop * (1 - hop);
            o->transform().setPosition(p);
        });
    // The hops carry the shape; the path itself is linear.
    tw.setEase(Ease::Linear);
    return tw;
}

Sequence Tweens::sequence() {
    return Engine::instance().tweens().addSequence();
}

void Tweens::killAll() {
    Engine::instance().tweens().killAll();
}

void Tweens::kill(const Object& target) {
    // The object keeps the values it has reached, and the completion callbacks of its tweens don't
    // run.
    Engine::instance().tweens().killTarget(target.trackedId());
}

}  // namespace engine
