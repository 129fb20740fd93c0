#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody2D;

// A 2D shape on an object. It moves with the nearest enabled Rigidbody2D on
// its object or an ancestor; without one it is a static collider. The shape
// is given in the object's local space and follows the transform's
// position, rotation and scale.
//
// Trigger events need at least one of the two colliders to move with a
// dynamic or kinematic body; solid collision events need a dynamic one.
class Collider : public Component {
public:
    bool isTrigger() const { return trigger_; }
    // May change at run time, also inside a contact handler: a trigger made
    // solid gets no further trigger events from that moment.
    void setTrigger(bool on) { trigger_ = on; }

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }

    // World-space axis-aligned box from the current transform, so it is
    // right the moment the object moves, with no physics step in between.
    Rect bounds() const { return worldShape().bounds(); }
    // Exact test against the shape, not only its box.
    bool containsPoint(Vec2 worldPoint) const { return worldShape().contains(worldPoint); }
    // Bounding boxes overlap: what the game means by "dropped on".
    bool intersects(const Collider& other) const { return bounds().intersects(other.bounds()); }
    bool overlapsCircle(Vec2 centre, float radius) const {
        return worldShape().overlapsCircle(centre, radius);
    }

    // The enabled body this collider moves with, or nullptr.
    Rigidbody2D* attachedRigidbody() const;

    virtual ColliderShape worldShape() const = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool trigger_ = false;
    Vec2 offset_;
};

}  // namespace engine
