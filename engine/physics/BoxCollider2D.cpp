/*
 * Builds the box's world outline from its corners, each sent through the transform so that
 * rotation and scale carry over.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/scenefile/FieldTable.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider2D::worldShape() const {
    const Vec2 h{std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f};
    const Vec2 o = offset();
    ColliderShape s;
    // The corners go round the box in order, because neighbouring points are treated as edges.
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
        const Vec3 w = transform().transformPoint({o.x + corner.x, o.y + corner.y, 0});
        s.points.push_back({w.x, w.y});
    }
    return s;
}

void BoxCollider2D::declareFields(FieldTable<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::setSize);
    t.field("offset", &Collider::setOffset).field("trigger", &Collider::setTrigger);
}

}  // namespace engine
