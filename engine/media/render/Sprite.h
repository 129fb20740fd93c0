#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/media/render/Textures.h"

namespace engine {

// A sprite by name: its size in pixels and its 9-slice borders. Cheap to
// copy; the pixels live in Textures.
class Sprite {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite() = default;
    explicit Sprite(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    bool exists() const { return !name_.empty() && Textures::exists(name_); }
    // 0 x 0 for an empty sprite; a missing one has the placeholder's size.
    Vec2 sizePx() const;
    Vec2 sizeWorld() const { return sizePx() / kPixelsPerUnit; }
    SpriteBorders borders() const;
    void setBorders(int left, int top, int right, int bottom) const;

    static Sprite fromImage(const std::string& name, const RgbImage& image);

private:
    std::string name_;
};

}  // namespace engine
