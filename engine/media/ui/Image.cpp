#include "engine/media/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/media/render/Painter.h"
#include "engine/media/ui/UIRect.h"

namespace engine {

void Image::setFillAmount(float a) {
    amount_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    UIRect* r = rect();
    if (r && !sprite_.empty()) r->setSize(sprite_.sizePx());
}

void Image::drawUI(Painter& painter) {
    UIRect* r = rect();
    if (!r) return;
    const Color c = drawnColor();
    if (c.a <= 0.0f) return;
    const Vec2 scale = r->scaleOnCanvas();
    const float k = painter.screenToOutScale();
    SpritePlacement at;
    at.anchor = painter.screenToOut(r->screenPivot() + offset_);
    at.size = {r->size().x * scale.x * k, r->size().y * scale.y * k};
    at.pivot = r->pivot();
    at.angleCw = -transform().rotation();
    at.mode = mode_;
    at.pixelScale = k * scale.x;
    at.tint = c;
    if (fill_ == FillMethod::Horizontal) {
        if (origin_ == 0)
            at.u1 = amount_;
        else
            at.u0 = 1 - amount_;
    } else if (fill_ == FillMethod::Vertical) {
        if (origin_ == 0)
            at.v0 = 1 - amount_;
        else
            at.v1 = amount_;
    }
    if (at.u1 <= at.u0 || at.v1 <= at.v0) return;
    if (!sprite_.empty()) {
        painter.drawSprite(sprite_, at);
        return;
    }
    const float left = at.anchor.x - at.pivot.x * at.size.x;
    const float top = at.anchor.y - (1 - at.pivot.y) * at.size.y;
    painter.fillRectOut({left + at.u0 * at.size.x, top + at.v0 * at.size.y,
                         (at.u1 - at.u0) * at.size.x, (at.v1 - at.v0) * at.size.y},
                        c);
}

}  // namespace engine
