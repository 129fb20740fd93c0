/*
 * Places a sprite in the world and hands it to the painter, either whole or, when a simple sprite
 * has a texture offset, as up to four wrapped pieces. Drawing, size and bounds all start from
 * drawnSprite(), so an animation's sprite replaces the set one in each of them. The box from
 * bounds() is worked out separately from draw(), so a change to pivot, flip, scale or rotation in
 * one must be matched in the other.
 */
#include "engine/media/render/SpriteRenderer.h"

#include <vector>

#include "engine/scenefile/FieldTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/media/render/Painter.h"

namespace engine {

// A zero size_ counts as unset. Once filled it stays, even through a return to Simple, so a sprite
// swapped in later is stretched or tiled to the earlier size.
void SpriteRenderer::setDrawMode(DrawMode m) {
    // Switching to sliced or tiled keeps the drawn size until one is set.
    if (m != DrawMode::Simple && size_ == Vec2{}) size_ = drawnSprite().sizeWorld();
    mode_ = m;
}

Vec2 SpriteRenderer::size() const {
    return mode_ == DrawMode::Simple ? drawnSprite().sizeWorld() : size_;
}

Color SpriteRenderer::drawnColor() const {
    // Multiplied per channel, so fades combine: a colour alpha of 0.5 under a tint alpha of 0.5
    // draws at 0.25.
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
    // The size above has lost the scale's sign, so mirroring is carried here; a flip and a
    // negative scale cancel out.
    at.flipX = flipX_ != (scale.x < 0);
    at.flipY = flipY_ != (scale.y < 0);
    at.mode = mode_;
    at.pixelScale = painter.unitsToOut() / Sprite::kPixelsPerUnit * std::abs(scale.x);
    at.tint = drawnColor();
    if (mode_ == DrawMode::Simple && offset_ != Vec2{}) {
        drawScrolled(painter, sprite, at);
        return;
    }
    painter.drawSprite(sprite, at);
}

namespace {

float wrap01(float v) {
    const float f = v - std::floor(v);
    // A tiny negative v, such as -1e-9, rounds to exactly 1 after the subtraction; folding it to 0
    // keeps the result below 1.
    return f >= 1.0f ? 0.0f : f;
}

}  // namespace

void SpriteRenderer::drawScrolled(Painter& painter, const Sprite& sprite,
                                  const SpritePlacement& whole) const {
    const float fu = wrap01(offset_.x), fv = wrap01(offset_.y);
    // Each band of the picture, and where its left or top edge lands
    // inside the rect (0..1 from the top-left).
    struct Band {
        float from, to, at;
    };
    // With fu = 0.25 the picture's columns 0.25..1 show from 0 and its columns 0..0.25 from 0.75.
    // Rows run the other way: fv = 0.25 puts rows 0..0.75 at 0.25 and the last quarter at the top.
    const Band cols[2] = {{fu, 1, 0}, {0, fu, 1 - fu}};
    const Band rows[2] = {{0, 1 - fv, fv}, {1 - fv, 1, 0}};
    const float rad = whole.angleCw * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), sn = std::sin(rad);
    for (const Band& col : cols) {
        for (const Band& row : rows) {
            // An axis with no offset leaves one of its bands empty.
            if (col.to - col.from <= 0 || row.to - row.from <= 0) continue;
            SpritePlacement at = whole;
            at.u0 = col.from, at.u1 = col.to, at.v0 = row.from, at.v1 = row.to;
            // Shift the band from where it sits in the picture to where it
            // shows, turned with the sprite so the bands stay joined.
            const float dx = (col.at - col.from) * whole.size.x;
            const float dy = (row.at - row.from) * whole.size.y;
            // The size stays that of the whole sprite, so only the anchor moves: at width 100 and
            // fu = 0.25 the two columns shift by -25 and +75 before turning.
            at.anchor = {whole.anchor.x + dx * c - dy * sn, whole.anchor.y + dx * sn + dy * c};
            painter.drawSprite(sprite, at);
        }
    }
}

std::optional<Rect> SpriteRenderer::bounds() const {
    const Sprite& sprite = drawnSprite();
    if (sprite.empty()) return std::nullopt;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 s = size();
    const float w = s.x * std::abs(scale.x), h = s.y * std::abs(scale.y);
    // Mirroring swaps the sides of the pivot: 0.2 becomes 0.8, and the box reaches the other way
    // from the position.
    const float px = (flipX_ != (scale.x < 0)) ? 1 - pivot_.x : pivot_.x;
    const float py = (flipY_ != (scale.y < 0)) ? 1 - pivot_.y : pivot_.y;
    const Vec2 corners[4] = {{-px * w, -py * h},
                             {(1 - px) * w, -py * h},
                             {(1 - px) * w, (1 - py) * h},
                             {-px * w, (1 - py) * h}};
    const float rad = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), sn = std::sin(rad);
    const Vec2 p = t.position().xy();
    // Starts inside out so that the first corner sets both ends. A centred 2 x 1 sprite turned 90
    // degrees gives a box 1 wide and 2 high.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 k : corners) {
        const Vec2 q{p.x + k.x * c - k.y * sn, p.y + k.x * sn + k.y * c};
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

void SpriteRenderer::declareFields(FieldTable<SpriteRenderer>& t) {
    t.sprite("sprite", &SpriteRenderer::setSprite);
    // The 9-slice borders belong to the picture: every renderer of it slices alike.
    t.custom<std::vector<int>>("borders", [](SpriteRenderer& r, std::vector<int> b) {
        // A list of another length is ignored, and so are borders applied while the sprite's name
        // is still empty.
        if (b.size() == 4) r.sprite().setBorders(b[0], b[1], b[2], b[3]);
    });
    t.field("sortingLayer", &Renderer2D::setSortingLayer)
        .field("order", &Renderer2D::setSortingOrder);
    t.enumeration<MaskInteraction>("maskInteraction", &Renderer2D::setMaskInteraction,
                                   {{"None", MaskInteraction::None},
                                    {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
                                    {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}});
    t.field("color", &SpriteRenderer::setColor).field("pivot", &SpriteRenderer::setPivot);
    t.field("flipX", &SpriteRenderer::setFlipX).field("flipY", &SpriteRenderer::setFlipY);
    t.enumeration<DrawMode>(
        "drawMode", &SpriteRenderer::setDrawMode,
        {{"Simple", DrawMode::Simple}, {"Sliced", DrawMode::Sliced}, {"Tiled", DrawMode::Tiled}});
    t.field("size", &SpriteRenderer::setSize);
}

}  // namespace engine
