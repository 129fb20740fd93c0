#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

template <class T>
class FieldTable;

// Puts its object under the physics step: the colliders on the object and
// its children move with it. Settings may be changed at any time; the ones
// made before the body reaches the physics world are applied when it does.
//
// Disabling it takes the body out of the world at once; destroying it does
// so at the end of the frame. Either way physics stops moving the object,
// and its colliders stay behind as static ones: nothing pushes them any
// more and they raise no trigger events against other static colliders.
class Rigidbody2D : public Component {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<Rigidbody2D>& t);

    enum class BodyType { Dynamic, Kinematic, Static };

    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType type) : type_(type) {}

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType t);

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Multiplies the world's gravity, which is off (0, 0) by default.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float d);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float d);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool on);
    // The body's whole mass, whatever the size of its colliders.
    float mass() const { return mass_; }
    void setMass(float m);
    // Continuous collision against other moving bodies, for fast objects.
    bool isBullet() const { return bullet_; }
    void setBullet(bool on);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool fixedRotation_ = false;
    float mass_ = 1;
    bool bullet_ = false;
};

}  // namespace engine
