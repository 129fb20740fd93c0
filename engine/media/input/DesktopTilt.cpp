#include "engine/media/input/DesktopTilt.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float approach(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

Vec3 DesktopTilt::step(float dt, Vec2 keys, std::optional<Vec2> pointer) {
    Vec2 wanted = pointer.value_or(keys);
    wanted.x = std::clamp(wanted.x, -1.0f, 1.0f) * kMaxTilt;
    wanted.y = std::clamp(wanted.y, -1.0f, 1.0f) * kMaxTilt;
    const float maxStep = std::max(dt, 0.0f) * kMaxTilt / kSecondsToFull;
    tilt_.x = approach(tilt_.x, wanted.x, maxStep);
    tilt_.y = approach(tilt_.y, wanted.y, maxStep);
    return reading();
}

Vec3 DesktopTilt::reading() const {
    // The rest of gravity stays on z, into the table, so the length is 1 g.
    const float z2 = std::max(0.0f, 1.0f - tilt_.x * tilt_.x - tilt_.y * tilt_.y);
    return {tilt_.x, tilt_.y, -std::sqrt(z2)};
}

}  // namespace engine
