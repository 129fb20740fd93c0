#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

// A collider's outline in world space: a circle, or a convex polygon whose
// points go round in either direction. Colliders work it out from their
// transform on demand; bounds, point tests and the physics fixtures all
// start from it.
struct ColliderShape {
    bool isCircle = false;
    Vec2 center;               // circle only
    float radius = 0;          // circle only
    std::vector<Vec2> points;  // polygon only

    Rect bounds() const;
    bool contains(Vec2 p) const;
    bool overlapsCircle(Vec2 c, float r) const;
};

}  // namespace engine
