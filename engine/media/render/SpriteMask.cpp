/*
 * Draws a mask's shape at its object's transform, as a sprite placement when a sprite is set and
 * otherwise as a white quad whose corners are turned here. Both paths use the scale's absolute
 * value, so a negative scale does not mirror the shape.
 */
#include "engine/media/render/SpriteMask.h"
#include "engine/scenefile/FieldTable.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/media/render/Painter.h"

namespace engine {

void SpriteMask::drawShape(Painter& painter) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 world = sprite_.empty() ? box_ : sprite_.sizeWorld();
    const Vec2 centre = t.position().xy();
    if (!sprite_.empty()) {
        SpritePlacement at;
        at.anchor = painter.worldToOut(centre);
        at.size = {world.x * std::abs(scale.x) * painter.unitsToOut(),
                   world.y * std::abs(scale.y) * painter.unitsToOut()};
        at.angleCw = -t.rotation();
        painter.drawSprite(sprite_, at);
        return;
    }
    const float hw = world.x * std::abs(scale.x) * 0.5f, hh = world.y * std::abs(scale.y) * 0.5f;
    const float rad = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    auto corner = [&](float x, float y) {
        // Turns the corner counter-clockwise about the centre, in world units: at 90 degrees a 2 x
        // 1 box's corner (1, 0.5) lands at (-0.5, 1).
        return painter.worldToOut({centre.x + x * c - y * s, centre.y + x * s + y * c});
    };
    painter.fillQuad(corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh),
                     Color::white());
}

void SpriteMask::declareFields(FieldTable<SpriteMask>& t) {
    t.sprite("sprite", &SpriteMask::setSprite).field("boxSize", &SpriteMask::setBoxSize);
}

}  // namespace engine
