#pragma once

#include "engine/core/Color.h"
#include "engine/core/TweenManager.h"

namespace engine {

class SpriteRenderer;
class Graphic;
class Camera;

// Colour, fade and camera-size tweens. Each reads its start value when it
// begins (after any delay) and ends silently if its target goes.
class MediaTweens {
public:
    static Tween color(SpriteRenderer& target, Color to, float duration);
    static Tween color(Graphic& target, Color to, float duration);
    static Tween fade(SpriteRenderer& target, float alpha, float duration);
    // Images and texts.
    static Tween fade(Graphic& target, float alpha, float duration);
    static Tween orthoSize(Camera& camera, float size, float duration);
};

}  // namespace engine
