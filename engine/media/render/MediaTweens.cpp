#include "engine/media/render/MediaTweens.h"

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Tweens.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Graphic.h"

namespace engine {

namespace {

// One tween body for everything with a colour: `pick` keeps the channels
// the tween changes.
template <class T, class Pick>
Tween colorTween(T& target, Color to, float duration, Pick pick) {
    Handle<T> h(target);
    auto from = std::make_shared<Color>();
    return Tweens::custom(
        target.trackedId(), duration,
        [h, from] {
            if (T* t = h.get()) *from = t->color();
        },
        [h, from, to, pick](float p) {
            if (T* t = h.get()) t->setColor(pick(*from, Color::lerp(*from, to, p)));
        });
}

Color all(Color, Color c) {
    return c;
}

Color alphaOnly(Color from, Color c) {
    return from.withAlpha(c.a);
}

}  // namespace

Tween MediaTweens::color(SpriteRenderer& target, Color to, float duration) {
    return colorTween(target, to, duration, all);
}

Tween MediaTweens::color(Graphic& target, Color to, float duration) {
    return colorTween(target, to, duration, all);
}

Tween MediaTweens::fade(SpriteRenderer& target, float alpha, float duration) {
    return colorTween(target, Color(0, 0, 0, alpha), duration, alphaOnly);
}

Tween MediaTweens::fade(Graphic& target, float alpha, float duration) {
    return colorTween(target, Color(0, 0, 0, alpha), duration, alphaOnly);
}

Tween MediaTweens::orthoSize(Camera& camera, float size, float duration) {
    Handle<Camera> h(camera);
    auto from = std::make_shared<float>(camera.orthographicSize());
    return Tweens::custom(
        camera.trackedId(), duration,
        [h, from] {
            if (Camera* c = h.get()) *from = c->orthographicSize();
        },
        [h, from, size](float p) {
            if (Camera* c = h.get()) c->setOrthographicSize(*from + (size - *from) * p);
        });
}

}  // namespace engine
