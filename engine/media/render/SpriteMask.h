#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/media/render/Sprite.h"

namespace engine {

template <class T>
class FieldTable;

class Painter;

// A shape in the world that masked renderers show through (inside) or around
// (outside): the sprite's alpha, or a plain box when no sprite is set.
class SpriteMask : public Component {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<SpriteMask>& t);

    SpriteMask() = default;
    explicit SpriteMask(std::string sprite) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = Sprite(std::move(name)); }
    // A box of this size (world units) when there is no sprite.
    Vec2 boxSize() const { return box_; }
    void setBoxSize(Vec2 size) { box_ = size; }

    // Draws the shape in opaque white into the mask pass.
    void drawShape(Painter& painter) const;

private:
    Sprite sprite_;
    Vec2 box_{1, 1};
};

}  // namespace engine
