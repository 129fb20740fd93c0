/*
 * Limits how many corners a polygon keeps and gives them in world space, worked out from the
 * transform at each call.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    if (points.size() > kMaxPoints) {
        Log::error("a polygon collider takes at most 8 points; the rest are left out");
        points.resize(kMaxPoints);
    }
    points_ = std::move(points);
}

ColliderShape PolygonCollider2D::worldShape() const {
    const Vec2 o = offset();
    ColliderShape s;
    for (Vec2 p : points_) {
        // The offset is added in local space, before the transform is applied.
        const Vec3 w = transform().transformPoint({o.x + p.x, o.y + p.y, 0});
        s.points.push_back({w.x, w.y});
    }
    return s;
}

}  // namespace engine
