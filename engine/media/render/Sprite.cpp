/*
 * Reads and writes a sprite's size and borders through the Textures entry of its name, so sprites
 * of one name share them. An empty name skips that lookup: zero size, default borders, nothing
 * set.
 */
#include "engine/media/render/Sprite.h"

#include <SDL.h>

namespace engine {

Vec2 Sprite::sizePx() const {
    if (name_.empty()) return {};
    const auto& e = Textures::get(name_);
    return {static_cast<float>(e.width), static_cast<float>(e.height)};
}

SpriteBorders Sprite::borders() const {
    return name_.empty() ? SpriteBorders{} : Textures::get(name_).borders;
}

void Sprite::setBorders(int left, int top, int right, int bottom) const {
    if (!name_.empty()) Textures::setBorders(name_, {left, top, right, bottom});
}

Sprite Sprite::fromImage(const std::string& name, const RgbImage& image) {
    Textures::addImage(name, image);
    return Sprite(name);
}

}  // namespace engine
