#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/media/render/RgbImage.h"

struct SDL_Surface;

namespace engine {

// 9-slice borders in sprite pixels.
struct SpriteBorders {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SpriteBorders&) const = default;
};

// Pixel data of every sprite, loaded by stem from <asset dir>/art/NAME.png on
// first use and kept. A missing name logs once and gets a magenta placeholder
// so that the gap is plain to see on screen and nothing crashes.
class Textures {
public:
    struct Entry {
        SDL_Surface* surface = nullptr;  // RGBA, straight alpha
        std::uint64_t generation = 0;    // changes when the pixels are replaced
        SpriteBorders borders;
        bool missing = false;
    };

    static const Entry& get(std::string_view name);
    static bool exists(std::string_view name);
    // Adds or replaces a sprite from pixels (a photo, a read-back frame).
    static void addImage(const std::string& name, const RgbImage& image);
    static void setBorders(std::string_view name, SpriteBorders borders);
    // Drops everything (tests, a changed asset folder).
    static void clear();
};

}  // namespace engine
