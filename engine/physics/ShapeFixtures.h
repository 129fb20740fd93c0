#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ColliderShape.h"

class b2Body;
class b2Fixture;
struct b2Transform;

namespace engine {

// Turns a collider's world outline into Box2D fixtures on a body. The
// outline is first put into the body's frame as a flat list of numbers, so
// the world can tell cheaply whether a fixture must be rebuilt (a resize, a
// scale tween, a collider moved on its body).
class ShapeFixtures {
public:
    static std::vector<float> local(const ColliderShape& world, const b2Transform& bodyFrame);
    static bool same(const std::vector<float>& a, const std::vector<float>& b);
    // No fixture for a shape too small or flat for Box2D; it then simply
    // takes no part in the physics step (its bounds still work).
    static std::vector<b2Fixture*> build(b2Body& body, const std::vector<float>& local, bool sensor,
                                         std::uint64_t colliderKey);
};

}  // namespace engine
