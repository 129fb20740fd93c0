#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/media/render/DrawMode.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/ui/Graphic.h"

namespace engine {

template <class T>
class FieldTable;

// A UI picture: a sprite (or a plain colour when none is set) stretched,
// 9-sliced or tiled over its rect, optionally filled only in part.
class Image : public Graphic {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<Image>& t);

    enum class FillMethod { None, Horizontal, Vertical };

    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = Sprite(std::move(name)); }
    void setAnimationSprite(std::string name) override {
        if (!name.empty()) setSprite(std::move(name));
    }
    DrawMode drawMode() const { return mode_; }
    void setDrawMode(DrawMode m) { mode_ = m; }

    FillMethod fillMethod() const { return fill_; }
    void setFillMethod(FillMethod m) { fill_ = m; }
    // 0: fills from the left / bottom; 1: from the right / top.
    int fillOrigin() const { return origin_; }
    void setFillOrigin(int o) { origin_ = o == 0 ? 0 : 1; }
    float fillAmount() const { return amount_; }
    // Clamped to 0..1; not-a-number reads as 0.
    void setFillAmount(float a);

    // Moves the drawn picture without moving the object (a pressed button).
    void setDrawOffset(Vec2 px) { offset_ = px; }
    Vec2 drawOffset() const { return offset_; }
    // Sizes the rect to the sprite's pixels.
    void setNativeSize();

    void drawUI(Painter& painter) override;

private:
    Sprite sprite_;
    DrawMode mode_ = DrawMode::Simple;
    FillMethod fill_ = FillMethod::None;
    int origin_ = 0;
    float amount_ = 1;
    Vec2 offset_;
};

}  // namespace engine
