/*
 * A small value type for box tests, where edges count as inside and boxes that only touch count as
 * intersecting.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// An axis-aligned box given by its centre and half extents.
struct Rect {
    Vec2 center;
    Vec2 extents;

    // Corners (0, 0) and (4, 2) give centre (2, 1) and extents (2, 1). lo must not exceed hi, or
    // the extents turn negative.
    static Rect fromMinMax(Vec2 lo, Vec2 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.0f; }
    bool contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
    bool intersects(const Rect& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
};

}  // namespace engine
