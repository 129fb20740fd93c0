/*
 * Draws a polyline of constant width as one quad per segment with a circle on each point. Points
 * are kept as set; worldPoints moves them to world space on each call, and both draw and bounds
 * start from it. draw then converts to output pixels, while bounds stays in world units.
 */
#include "engine/media/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/media/render/Painter.h"
#include "engine/scenefile/FieldTable.h"

namespace engine {

// Added points repeat the last one, or the origin if there was none, so growing a line draws
// nothing new until they are set. A negative count empties it.
void LineRenderer::setPositionCount(int n) {
    n = std::max(n, 0);
    const Vec3 fill = points_.empty() ? Vec3{} : points_.back();
    points_.resize(static_cast<std::size_t>(n), fill);
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points_[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points_.size());
    for (const Vec3& p : points_) {
        out.push_back(worldSpace_ ? p.xy() : transform().transformPoint(p).xy());
    }
    return out;
}

void LineRenderer::draw(Painter& painter) {
    const auto pts = worldPoints();
    if (pts.size() < 2 || width_ <= 0) return;
    const float half = width_ * 0.5f * painter.unitsToOut();
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(painter.worldToOut(p));
    // Bigger circles get more sides: a half width of 12.7 gives 12, and 3 is raised to 8.
    const int segments = std::clamp(static_cast<int>(half), 8, 24);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const Vec2 a = out[i], b = out[i + 1];
        const Vec2 d = b - a;
        const float len = d.length();
        // Points that coincide have no direction, and dividing by len would fail.
        if (len < 1e-4f) continue;
        // The segment's normal, scaled to half the width: from (0,0) to (10,0) with half 2 it is
        // (0,2), so the quad spans y from -2 to 2.
        const Vec2 n{-d.y / len * half, d.x / len * half};
        painter.fillQuad(a + n, b + n, b - n, a - n, color_);
    }
    // Round joins and ends hide the notches between segments.
    if (half >= 1.0f) {
        for (Vec2 p : out) painter.fillCircle(p, half, color_, segments);
    }
}

std::optional<Rect> LineRenderer::bounds() const {
    const auto pts = worldPoints();
    if (pts.empty()) return std::nullopt;
    Vec2 lo = pts.front(), hi = pts.front();
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vec2 pad{width_ * 0.5f, width_ * 0.5f};
    return Rect::fromMinMax(lo - pad, hi + pad);
}

void LineRenderer::declareFields(FieldTable<LineRenderer>& t) {
    t.field("sortingLayer", &Renderer2D::setSortingLayer)
        .field("order", &Renderer2D::setSortingOrder);
    t.field("width", &LineRenderer::setWidth).field("color", &LineRenderer::setColor);
    t.field("useWorldSpace", &LineRenderer::setUseWorldSpace);
    t.field("positions", &LineRenderer::setPositions);
}

}  // namespace engine
