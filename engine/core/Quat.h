#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// A rotation about z seen as a quaternion, for the few places that compare
// or store rotations that way.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static Quat fromZDegrees(float degrees) {
        const float half = degrees * std::numbers::pi_v<float> / 360.0f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    float zDegrees() const { return 2.0f * std::atan2(z, w) * 180.0f / std::numbers::pi_v<float>; }
    static Quat identity() { return {}; }
};

}  // namespace engine
