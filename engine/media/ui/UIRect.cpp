/*
 * Works out where a UI box lies on screen from its object's transform, its size and its pivot,
 * with position and scale taken relative to the canvas.
 */
#include "engine/media/ui/UIRect.h"
#include "engine/scenefile/FieldTable.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/media/render/Display.h"
#include "engine/media/ui/Canvas.h"

namespace engine {

Vec2 UIRect::screenPivot() const {
    const Vec2 centre = Display::logicalSize() * 0.5f;
    Vec3 p = transform().position();
    if (const Canvas* c = Canvas::of(object())) p -= c->transform().position();
    return centre + p.xy();
}

Vec2 UIRect::scaleOnCanvas() const {
    Vec3 s = transform().lossyScale();
    if (const Canvas* c = Canvas::of(object())) {
        const Vec3 cs = c->transform().lossyScale();
        // A canvas scaled to zero cannot be divided by, so the object's full scale is kept.
        if (cs.x != 0 && cs.y != 0) s = {s.x / cs.x, s.y / cs.y, 1};
    }
    return {std::abs(s.x), std::abs(s.y)};
}

Rect UIRect::screenRect() const {
    const Vec2 scale = scaleOnCanvas();
    const Vec2 size{size_.x * scale.x, size_.y * scale.y};
    const Vec2 p = screenPivot();
    // A 200 x 100 box with pivot (0.5, 0) at (400, 300) spans (300, 300) to (500, 400).
    const Vec2 lo{p.x - pivot_.x * size.x, p.y - pivot_.y * size.y};
    return Rect::fromMinMax(lo, lo + size);
}

void UIRect::declareFields(FieldTable<UIRect>& t) {
    t.field("size", &UIRect::setSize).field("pivot", &UIRect::setPivot);
}

}  // namespace engine
