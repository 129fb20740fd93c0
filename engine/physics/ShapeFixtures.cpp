/*
 * Turns a circle or polygon given in world coordinates into a flat list of floats in a body's
 * frame, compares two such lists, and creates the matching Box2D fixture. The list opens with a
 * kind tag; a circle follows with centre x, centre y and radius, a polygon with x, y pairs.
 * local() writes this layout and build() reads it back, so the two must change together, while
 * same() compares plain numbers.
 */
#include "engine/physics/ShapeFixtures.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {
namespace {

// Small whole numbers are exact as floats, so build() can test the tag with ==.
constexpr float kCircle = 1;
constexpr float kPolygon = 2;
constexpr float kRebuildTolerance = 1e-4f;
constexpr float kMinRadius = 1e-3f;

// Sums the cross products of neighbouring corners, starting with the edge that closes the outline;
// a unit square gives 2. The absolute value makes the winding direction irrelevant.
float twiceArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += b2Cross(p[j], p[i]);
    return std::abs(a);
}

// Box2D welds points closer than half a linear slop and asserts on an
// outline left with under three; refuse such outlines first.
bool usablePolygon(const std::vector<b2Vec2>& p) {
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
    int distinct = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        bool unique = true;
        for (std::size_t j = 0; j < i; ++j) {
            // Half a slop, squared, is 0.25 * slop * slop, which spares a square root.
            if (b2DistanceSquared(p[i], p[j]) < 0.25f * b2_linearSlop * b2_linearSlop) {
                unique = false;
            }
        }
        distinct += unique ? 1 : 0;
    }
    // Three distinct points can still lie on one line, so the area must exceed 2 * slop * slop as
    // well.
    return distinct >= 3 && twiceArea(p) > 4 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

std::vector<float> ShapeFixtures::local(const ColliderShape& world, const b2Transform& frame) {
    std::vector<float> out;
    if (world.isCircle) {
        const b2Vec2 c = b2MulT(frame, b2Vec2(world.center.x, world.center.y));
        out = {kCircle, c.x, c.y, world.radius};
        return out;
    }
    out.push_back(kPolygon);
    for (Vec2 p : world.points) {
        const b2Vec2 l = b2MulT(frame, b2Vec2(p.x, p.y));
        out.push_back(l.x);
        out.push_back(l.y);
    }
    return out;
}

bool ShapeFixtures::same(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > kRebuildTolerance) return false;
    }
    return true;
}

std::vector<b2Fixture*> ShapeFixtures::build(b2Body& body, const std::vector<float>& local,
                                             bool sensor, std::uint64_t colliderKey) {
    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = sensor;
    def.userData.pointer = static_cast<uintptr_t>(colliderKey);

    std::vector<b2Fixture*> out;
    if (local.empty()) return out;
    if (local[0] == kCircle) {
        // Written as a negated >= so that a NaN radius is refused too.
        if (!(local[3] >= kMinRadius) || !std::isfinite(local[3])) return out;
        b2CircleShape circle;
        circle.m_p = {local[1], local[2]};
        circle.m_radius = local[3];
        def.shape = &circle;
        out.push_back(body.CreateFixture(&def));
        return out;
    }
    std::vector<b2Vec2> pts;
    for (std::size_t i = 1; i + 1 < local.size(); i += 2) {
        if (!std::isfinite(local[i]) || !std::isfinite(local[i + 1])) return out;
        pts.emplace_back(local[i], local[i + 1]);
    }
    if (!usablePolygon(pts)) return out;
    b2PolygonShape polygon;
    polygon.Set(pts.data(), static_cast<int32>(pts.size()));
    def.shape = &polygon;
    // CreateFixture clones the shape, so a local one will do.
    out.push_back(body.CreateFixture(&def));
    return out;
}

}  // namespace engine
