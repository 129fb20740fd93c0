#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A read-back frame or any picture in memory: 24-bit RGB, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;  // width * height * 3

    bool empty() const { return width <= 0 || height <= 0; }
    // x, y from the top-left; out of range reads black.
    Color pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::black();
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {bytes[i] / 255.0f, bytes[i + 1] / 255.0f, bytes[i + 2] / 255.0f, 1};
    }
};

}  // namespace engine
