#pragma once

#include <concepts>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Tweens.h"

namespace engine {

class SpriteRenderer;
class Camera;

// Anything with a colour: sprites, and the UI's images and texts, which
// live in the layer above this one.
template <class T>
concept Colored = std::derived_from<T, Tracked> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};

// Colour, fade and camera-size tweens. Each reads its start value when it
// begins (after any delay) and ends silently if its target goes.
class MediaTweens {
public:
    static Tween color(SpriteRenderer& target, Color to, float duration);
    template <Colored T>
    static Tween color(T& target, Color to, float duration) {
        return colorTween(target, to, duration, false);
    }
    static Tween fade(SpriteRenderer& target, float alpha, float duration);
    // Images and texts.
    template <Colored T>
    static Tween fade(T& target, float alpha, float duration) {
        return colorTween(target, Color(0, 0, 0, alpha), duration, true);
    }
    static Tween orthoSize(Camera& camera, float size, float duration);

private:
    // One tween body for everything with a colour; a fade changes the
    // alpha only.
    template <Colored T>
    static Tween colorTween(T& target, Color to, float duration, bool alphaOnly) {
        Handle<T> h(target);
        auto from = std::make_shared<Color>();
        return Tweens::custom(
            target.trackedId(), duration,
            [h, from] {
                if (T* t = h.get()) *from = t->color();
            },
            [h, from, to, alphaOnly](float p) {
                T* t = h.get();
                if (!t) return;
                const Color c = Color::lerp(*from, to, p);
                t->setColor(alphaOnly ? from->withAlpha(c.a) : c);
            });
    }
};

}  // namespace engine
