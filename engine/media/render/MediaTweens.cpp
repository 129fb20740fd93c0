/*
 * Builds tweens whose steps reach the target through a Handle, so a target that has gone is
 * skipped.
 */
#include "engine/media/render/MediaTweens.h"

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Tweens.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"

namespace engine {

Tween MediaTweens::color(SpriteRenderer& target, Color to, float duration) {
    return colorTween(target, to, duration, false);
}

Tween MediaTweens::fade(SpriteRenderer& target, float alpha, float duration) {
    // The black is a filler: with alphaOnly set, colorTween takes just the alpha from it.
    return colorTween(target, Color(0, 0, 0, alpha), duration, true);
}

Tween MediaTweens::orthoSize(Camera& camera, float size, float duration) {
    Handle<Camera> h(camera);
    // Shared by both callbacks: the first refreshes it at the start, the second blends from it, so
    // 5 to 3 at p = 0.5 sets 4.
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
