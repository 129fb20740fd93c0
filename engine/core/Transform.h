#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class Object;

// Position, rotation (degrees about z) and scale of an object, local to its
// parent. World values are worked out from the parent chain on every read,
// so they are right the moment anything in the chain moves.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 position() const;
    void setPosition(Vec3 p);

    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    float rotation() const;
    void setRotation(float degrees);
    Quat rotationQuat() const { return Quat::fromZDegrees(rotation()); }
    Quat localRotationQuat() const { return Quat::fromZDegrees(localRotation_); }
    void rotate(float degrees) { localRotation_ += degrees; }

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    void setLocalScale(float s) { localScale_ = {s, s, s}; }
    // The scale as drawn: the product of the chain's scales.
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Object& object() const { return *owner_; }

private:
    friend class Object;
    Vec3 transformPointFromParent(Vec3 p) const;
    Object* owner_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::one();
};

}  // namespace engine
