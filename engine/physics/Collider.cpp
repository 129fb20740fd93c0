/*
 * Registers a collider with the physics world while it is enabled, and finds the body it moves
 * with.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* Collider::attachedRigidbody() const {
    for (const Object* o = &object(); o; o = o->parent()) {
        // A disabled body is passed over, so one higher up can take the collider.
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::onEnable() {
    if (auto* w = PhysicsWorld::instance()) w->add(*this);
}

void Collider::onDisable() {
    if (auto* w = PhysicsWorld::instance()) w->remove(*this);
}

}  // namespace engine
