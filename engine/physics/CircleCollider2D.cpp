/*
 * Derives a world-space circle from the local radius, the offset and the transform.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/scenefile/FieldTable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape CircleCollider2D::worldShape() const {
    const Vec2 o = offset();
    const Vec3 c = transform().transformPoint({o.x, o.y, 0});
    const Vec3 s = transform().lossyScale();
    ColliderShape shape;
    shape.isCircle = true;
    shape.center = {c.x, c.y};
    // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (-3, 2)
    // gives 1.5.
    shape.radius = std::abs(radius_) * std::max(std::abs(s.x), std::abs(s.y));
    return shape;
}

void CircleCollider2D::declareFields(FieldTable<CircleCollider2D>& t) {
    t.field("radius", &CircleCollider2D::setRadius);
    t.field("offset", &Collider::setOffset).field("trigger", &Collider::setTrigger);
}

}  // namespace engine
