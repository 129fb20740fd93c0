#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/media/render/Renderer2D.h"

namespace engine {

template <class T>
class FieldTable;

// A thick polyline through two or more points, with rounded joins and ends.
class LineRenderer : public Renderer2D {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<LineRenderer>& t);

    const std::vector<Vec3>& positions() const { return points_; }
    void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Grows with copies of the last point (or the origin), or drops the tail.
    void setPositionCount(int n);
    // Out-of-range indices are ignored.
    void setPosition(int index, Vec3 p);
    Vec3 position(int index) const;

    float width() const { return width_; }
    void setWidth(float w) { width_ = w < 0 ? 0 : w; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // World points (the default) or points in the object's local space.
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool on) { worldSpace_ = on; }

    void draw(Painter& painter) override;
    std::optional<Rect> bounds() const override;

private:
    std::vector<Vec2> worldPoints() const;

    std::vector<Vec3> points_;
    float width_ = 0.1f;
    Color color_;
    bool worldSpace_ = true;
};

}  // namespace engine
