/*
 * A colour value of four floats with named constants, conversion from packed RGB, blending and
 * 8-bit output. Channels are stored and blended unclamped; only the 8-bit getters clamp, so a
 * value outside 0..1 survives until then.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Components in 0..1, as colours are set and tweened in the game.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB, as the palette is written.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        // Each channel is a byte divided by 255: 0xFF8000 gives r = 1, g = 128 / 255, about 0.502,
        // and b = 0. Bits above the low 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    // t is not clamped, so an overshooting ease carries past y: from 0 to 1 at t = 1.1 gives 1.1.
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    std::uint8_t r8() const { return to8(r); }
    std::uint8_t g8() const { return to8(g); }
    std::uint8_t b8() const { return to8(b); }
    std::uint8_t a8() const { return to8(a); }

private:
    static std::uint8_t to8(float v) {
        // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128. At
        // the top, 255.5 still truncates to 255.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace engine
