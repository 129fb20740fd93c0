#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/media/render/AnimationTarget.h"
#include "engine/media/render/DrawMode.h"
#include "engine/media/render/Renderer2D.h"
#include "engine/media/render/Sprite.h"

namespace engine {

struct SpritePlacement;
template <class T>
class FieldTable;

// A sprite in the world at its object's transform, 100 sprite pixels to a
// world unit. Sliced and tiled sprites fill `size` (world units) instead of
// their natural size.
class SpriteRenderer : public Renderer2D, public AnimationTarget {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<SpriteRenderer>& t);

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = Sprite(std::move(name)); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    DrawMode drawMode() const { return mode_; }
    void setDrawMode(DrawMode m);
    // World units; the natural size unless sliced or tiled.
    Vec2 size() const;
    void setSize(Vec2 s) { size_ = s; }
    // Scrolls the picture inside its rect, wrapping around, in whole
    // pictures: +x moves it left, +y moves it down (simple mode only).
    Vec2 textureOffset() const { return offset_; }
    void setTextureOffset(Vec2 o) { offset_ = o; }

    // Set by an Animator on top of colour and sprite, so that clips and
    // colour tweens do not overwrite each other.
    void setAnimationTint(Color c) override { animTint_ = c; }
    Color animationTint() const { return animTint_; }
    void setAnimationSprite(std::string name) override { animSprite_ = Sprite(std::move(name)); }
    // The colour and sprite actually drawn.
    Color drawnColor() const;
    const Sprite& drawnSprite() const { return animSprite_.empty() ? sprite_ : animSprite_; }

    void draw(Painter& painter) override;
    std::optional<Rect> bounds() const override;

private:
    void drawScrolled(Painter& painter, const Sprite& sprite, const SpritePlacement& whole) const;

    Sprite sprite_;
    Sprite animSprite_;
    Color color_;
    Color animTint_;
    bool flipX_ = false;
    bool flipY_ = false;
    Vec2 pivot_{0.5f, 0.5f};
    DrawMode mode_ = DrawMode::Simple;
    Vec2 size_;
    Vec2 offset_;
    bool sizeSet_ = false;
};

}  // namespace engine
