/*
 * Draws a UI picture by turning its rect, tint and fill settings into a placement in the painter's
 * output pixels. drawUI takes the position and scale from the UIRect, cuts the placement down to
 * the filled part, then draws the sprite or, without one, a plain rectangle.
 */
#include "engine/media/ui/Image.h"
#include "engine/scenefile/FieldTable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/media/render/Painter.h"
#include "engine/media/ui/UIRect.h"

namespace engine {

void Image::setFillAmount(float a) {
    // The check for not-a-number is needed because std::clamp would let it through: its
    // comparisons are all false.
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
    // The offset is added in screen pixels, y up, before conversion, so a button's negative y
    // offset makes the picture sink.
    at.anchor = painter.screenToOut(r->screenPivot() + offset_);
    at.size = {r->size().x * scale.x * k, r->size().y * scale.y * k};
    at.pivot = r->pivot();
    // The placement takes a clockwise angle, so the transform's rotation changes sign.
    at.angleCw = -transform().rotation();
    at.mode = mode_;
    at.pixelScale = k * scale.x;
    at.tint = c;
    // u runs from the left and v from the top. At amount 0.25 with origin 0, a horizontal fill
    // keeps u from 0 to 0.25, while a vertical one keeps v from 0.75 to 1, the bottom quarter.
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
    // An amount of 0 leaves an empty span, and nothing is drawn.
    if (at.u1 <= at.u0 || at.v1 <= at.v0) return;
    if (!sprite_.empty()) {
        painter.drawSprite(sprite_, at);
        return;
    }
    const float left = at.anchor.x - at.pivot.x * at.size.x;
    // The pivot counts from the bottom but output y grows downwards, hence 1 - pivot. With the
    // anchor at y 100, height 40 and pivot 0.25, the top is at 70.
    const float top = at.anchor.y - (1 - at.pivot.y) * at.size.y;
    painter.fillRectOut({left + at.u0 * at.size.x, top + at.v0 * at.size.y,
                         (at.u1 - at.u0) * at.size.x, (at.v1 - at.v0) * at.size.y},
                        c);
}

void Image::declareFields(FieldTable<Image>& t) {
    t.sprite("sprite", &Image::setSprite);
    // The 9-slice borders belong to the picture: every image of it slices alike.
    t.custom<std::vector<int>>("borders", [](Image& i, std::vector<int> b) {
        // A list of any length other than four is ignored.
        if (b.size() == 4) i.sprite().setBorders(b[0], b[1], b[2], b[3]);
    });
    t.field("color", &Graphic::setColor).field("raycastTarget", &Graphic::setRaycastTarget);
    t.enumeration<DrawMode>(
        "drawMode", &Image::setDrawMode,
        {{"Simple", DrawMode::Simple}, {"Sliced", DrawMode::Sliced}, {"Tiled", DrawMode::Tiled}});
    t.enumeration<FillMethod>("fillMethod", &Image::setFillMethod,
                              {{"None", FillMethod::None},
                               {"Horizontal", FillMethod::Horizontal},
                               {"Vertical", FillMethod::Vertical}});
    t.field("fillOrigin", &Image::setFillOrigin).field("fillAmount", &Image::setFillAmount);
    t.field("drawOffset", &Image::setDrawOffset);
}

}  // namespace engine
