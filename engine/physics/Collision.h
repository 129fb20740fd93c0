#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"

namespace engine {

class Collider;

// What a component hears about a solid contact that has just begun, seen
// from its own side. The handles read empty if the other side is destroyed.
struct Collision {
    Handle<Collider> collider;  // the other collider
    Handle<Object> object;      // the other collider's object
    Vec2 point;                 // a world point where the two touch
    Vec2 normal;                // unit, pointing from the other collider towards this one
    Vec2 relativeVelocity;      // the other's velocity at the point minus this side's
};

}  // namespace engine
