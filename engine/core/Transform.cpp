/*
 * Converts between local and world values by recursing through the owner's parents, with nothing
 * cached. Points go up the chain by scale, rotation and offset, and come back down by the reverse
 * steps.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"

namespace engine {
namespace {
Vec2 rotated(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float safeDiv(float a, float b) {
    // A zero scale has no inverse; 0 keeps infinities and NaN out of positions.
    return b == 0 ? 0 : a / b;
}
}  // namespace

Vec3 Transform::position() const {
    // localPosition_ is already in the parent's space, so the object's own scale and rotation are
    // not applied.
    return transformPointFromParent(localPosition_);
}

Vec3 Transform::transformPointFromParent(Vec3 p) const {
    const Object* parent = owner_->parent();
    if (!parent) return p;
    return parent->transform().transformPoint(p);
}

void Transform::setPosition(Vec3 p) {
    const Object* parent = owner_->parent();
    localPosition_ = parent ? parent->transform().inverseTransformPoint(p) : p;
}

float Transform::rotation() const {
    const Object* parent = owner_->parent();
    return parent ? parent->transform().rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float degrees) {
    const Object* parent = owner_->parent();
    // Under a parent at 30 degrees, a world rotation of 90 is stored as 60.
    localRotation_ = parent ? degrees - parent->transform().rotation() : degrees;
}

Vec3 Transform::lossyScale() const {
    const Object* parent = owner_->parent();
    if (!parent) return localScale_;
    const Vec3 ps = parent->transform().lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale comes before rotation: local (1, 0) with scale 2, rotation 90 and position (3, 0)
    // gives (3, 2) in the parent.
    const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vec2 r = rotated(scaled, localRotation_);
    // z is only offset, neither scaled nor turned, and the inverse matches that.
    const Vec3 inParent{localPosition_.x + r.x, localPosition_.y + r.y, localPosition_.z + local.z};
    return transformPointFromParent(inParent);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Object* parent = owner_->parent();
    // The outermost parent is undone first, then each level down to this one.
    const Vec3 inParent = parent ? parent->transform().inverseTransformPoint(world) : world;
    const Vec2 d = rotated(Vec2{inParent.x - localPosition_.x, inParent.y - localPosition_.y},
                           -localRotation_);
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y),
            inParent.z - localPosition_.z};
}

}  // namespace engine
