#include "engine/media/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/media/render/Painter.h"

namespace engine {

void SpriteRenderer::setDrawMode(DrawMode m) {
    // Switching to sliced or tiled keeps the drawn size until one is set.
    if (m != DrawMode::Simple && size_ == Vec2{}) size_ = drawnSprite().sizeWorld();
    mode_ = m;
}

Vec2 SpriteRenderer::size() const {
    return mode_ == DrawMode::Simple ? drawnSprite().sizeWorld() : size_;
}

Color SpriteRenderer::drawnColor() const {
    return {color_.r * animTint_.r, color_.g * animTint_.g, color_.b * animTint_.b,
            color_.a * animTint_.a};
}

void SpriteRenderer::draw(Painter& painter) {
    const Sprite& sprite = drawnSprite();
    if (sprite.empty()) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 world = size();
    SpritePlacement at;
    at.anchor = painter.worldToOut(t.position().xy());
    at.size = {world.x * std::abs(scale.x) * painter.unitsToOut(),
               world.y * std::abs(scale.y) * painter.unitsToOut()};
    at.pivot = pivot_;
    at.angleCw = -t.rotation();
    at.flipX = flipX_ != (scale.x < 0);
    at.flipY = flipY_ != (scale.y < 0);
    at.mode = mode_;
    at.pixelScale = painter.unitsToOut() / Sprite::kPixelsPerUnit * std::abs(scale.x);
    at.tint = drawnColor();
    painter.drawSprite(sprite, at);
}

std::optional<Rect> SpriteRenderer::bounds() const {
    const Sprite& sprite = drawnSprite();
    if (sprite.empty()) return std::nullopt;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 s = size();
    const float w = s.x * std::abs(scale.x), h = s.y * std::abs(scale.y);
    const float px = (flipX_ != (scale.x < 0)) ? 1 - pivot_.x : pivot_.x;
    const float py = (flipY_ != (scale.y < 0)) ? 1 - pivot_.y : pivot_.y;
    const Vec2 corners[4] = {{-px * w, -py * h},
                             {(1 - px) * w, -py * h},
                             {(1 - px) * w, (1 - py) * h},
                             {-px * w, (1 - py) * h}};
    const float rad = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), sn = std::sin(rad);
    const Vec2 p = t.position().xy();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 k : corners) {
        const Vec2 q{p.x + k.x * c - k.y * sn, p.y + k.x * sn + k.y * c};
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

}  // namespace engine
