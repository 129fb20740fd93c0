/*
 * Answers bounds, point and circle queries on a world-space outline. Circles are settled by
 * distance to the centre, polygons edge by edge.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // For the segment (0, 0) to (10, 0) and the point (13, 4), t is 1.3, clamped to 1, so the
    // distance is 5. A segment of zero length counts as its start point.
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vec2::distance(p, a + ab * t);
}

}  // namespace

Rect ColliderShape::bounds() const {
    if (isCircle) return {center, {radius, radius}};
    if (points.empty()) return {};
    Vec2 lo = points.front();
    Vec2 hi = lo;
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

bool ColliderShape::contains(Vec2 p) const {
    if (isCircle) return Vec2::distance(p, center) <= radius;
    if (points.size() < 3) return false;
    // Even-odd crossing test, with points on an edge counted inside so that
    // a touch exactly on a border still hits.
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        if (distanceToSegment(p, a, b) <= 1e-6f) return true;
        // The first condition rules out level edges, so the division never meets a zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool ColliderShape::overlapsCircle(Vec2 c, float r) const {
    if (isCircle) return Vec2::distance(c, center) <= radius + r;
    // Needed for a small circle deep inside the polygon, which comes near none of the edges.
    if (contains(c)) return true;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        if (distanceToSegment(c, points[j], points[i]) <= r) return true;
    }
    return false;
}

}  // namespace engine
