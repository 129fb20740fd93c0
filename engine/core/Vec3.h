#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// Positions and scales carry a z so that scene numbers read as written
// (depth 0, a camera at -10); the engine itself is 2D and ignores z.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // At most `maxStep` from `from` towards `to`, landing exactly on `to`
    // when it is that close.
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
        const float gap = distance(from, to);
        if (gap <= maxStep || gap == 0) return to;
        return from + (to - from) * (maxStep / gap);
    }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

}  // namespace engine
