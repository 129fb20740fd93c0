#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A convex outline of up to eight local points (more are cut to eight, and
// a concave outline is taken as its convex hull by the physics step).
// Fewer than three points collide with nothing.
class PolygonCollider2D : public Collider {
public:
    static constexpr std::size_t kMaxPoints = 8;

    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) { setPoints(std::move(points)); }

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    ColliderShape worldShape() const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
