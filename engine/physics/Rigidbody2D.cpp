/*
 * Keeps a body's settings in the component and passes changes on to its Box2D body while there is
 * one. Setters store the value first, so one set early is used when PhysicsWorld makes the body at
 * its next sync. Velocities also flow back: the getters prefer the live body, which the simulation
 * changes, and otherwise return the stored value.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/scenefile/FieldTable.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;

b2Body* bodyOf(const Rigidbody2D& rb) {
    PhysicsWorld* w = PhysicsWorld::instance();
    return w ? w->bodyOf(rb) : nullptr;
}

}  // namespace

void Rigidbody2D::onEnable() {
    // With no world yet nothing is recorded; the first sync of a later world scans the scene and
    // finds this component.
    if (auto* w = PhysicsWorld::instance()) w->add(*this);
}

void Rigidbody2D::onDisable() {
    if (auto* w = PhysicsWorld::instance()) w->remove(*this);
}

void Rigidbody2D::setBodyType(BodyType t) {
    type_ = t;
    if (b2Body* b = bodyOf(*this)) {
        b->SetType(t == BodyType::Dynamic     ? b2_dynamicBody
                   : t == BodyType::Kinematic ? b2_kinematicBody
                                              : b2_staticBody);
        // Changing the type makes Box2D recompute the mass from the fixtures, so the chosen mass
        // is applied again. For types other than dynamic this does nothing.
        PhysicsWorld::instance()->applyMass(*this);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = bodyOf(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* b = bodyOf(*this)) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = bodyOf(*this)) return b->GetAngularVelocity() * kDegPerRad;
    return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // Box2D works in radians: 90 degrees per second is passed on as about 1.5708.
    if (b2Body* b = bodyOf(*this)) b->SetAngularVelocity(degreesPerSecond / kDegPerRad);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (b2Body* b = bodyOf(*this)) b->SetGravityScale(s);
}

void Rigidbody2D::setLinearDamping(float d) {
    linearDamping_ = d;
    if (b2Body* b = bodyOf(*this)) b->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDamping(float d) {
    angularDamping_ = d;
    if (b2Body* b = bodyOf(*this)) b->SetAngularDamping(d);
}

void Rigidbody2D::setFixedRotation(bool on) {
    fixedRotation_ = on;
    if (b2Body* b = bodyOf(*this)) b->SetFixedRotation(on);
}

void Rigidbody2D::setMass(float m) {
    mass_ = m;
    // Goes through the world because inertia has to be scaled along with the mass. Without a body,
    // the stored mass is applied once fixtures are built.
    if (bodyOf(*this)) PhysicsWorld::instance()->applyMass(*this);
}

void Rigidbody2D::setBullet(bool on) {
    bullet_ = on;
    if (b2Body* b = bodyOf(*this)) b->SetBullet(on);
}

void Rigidbody2D::declareFields(FieldTable<Rigidbody2D>& t) {
    // Fields are bound to setters, not members, so a loaded value also reaches a live body.
    t.enumeration<BodyType>("bodyType", &Rigidbody2D::setBodyType,
                            {{"Dynamic", BodyType::Dynamic},
                             {"Kinematic", BodyType::Kinematic},
                             {"Static", BodyType::Static}});
    t.field("gravityScale", &Rigidbody2D::setGravityScale);
    t.field("linearDamping", &Rigidbody2D::setLinearDamping);
    t.field("angularDamping", &Rigidbody2D::setAngularDamping);
    t.field("fixedRotation", &Rigidbody2D::setFixedRotation).field("mass", &Rigidbody2D::setMass);
    t.field("bullet", &Rigidbody2D::setBullet);
}

}  // namespace engine
