/*
 * Works out an object's screen rectangle, taking a UIRect's as it is and sending world boxes
 * through the main camera by two opposite corners.
 */
#include "engine/media/ui/ScreenBounds.h"

#include "engine/core/Object.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/Collider.h"

namespace engine {

std::optional<Rect> ScreenBounds::ofWorldRect(const Rect& world) {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Vec2 lo = cam->worldToScreen(Vec3(world.min()));
    const Vec2 hi = cam->worldToScreen(Vec3(world.max()));
    return Rect::fromMinMax(lo, hi);
}

// The first component found decides: a collider without a main camera gives nullopt, and the
// sprite is not tried. A sprite without bounds gives nullopt too.
std::optional<Rect> ScreenBounds::of(const Object& object) {
    if (const auto* r = object.getComponent<UIRect>()) return r->screenRect();
    if (const auto* c = object.getComponent<Collider>()) return ofWorldRect(c->bounds());
    if (const auto* s = object.getComponent<SpriteRenderer>()) {
        if (auto b = s->bounds()) return ofWorldRect(*b);
    }
    return std::nullopt;
}

}  // namespace engine
