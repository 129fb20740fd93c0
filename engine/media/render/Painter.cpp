#include "engine/media/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

#include "engine/media/render/DrawnScales.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/render/TextureCache.h"

namespace engine {

namespace {

std::uint64_t gTextureSerial = 0;

SDL_Color sdlColor(Color c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

// Cuts [0, total] at the borders; borders that do not fit shrink together.
void cuts(float total, float lo, float hi, float out[4]) {
    if (lo + hi > total && lo + hi > 0) {
        const float k = total / (lo + hi);
        lo *= k;
        hi *= k;
    }
    out[0] = 0;
    out[1] = lo;
    out[2] = total - hi;
    out[3] = total;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures, float outW, float outH,
                 Vec2 logicalSize, DrawList& into)
    : renderer_(renderer),
      textures_(textures),
      outW_(outW),
      outH_(outH),
      logical_(logicalSize),
      screenScaleX_(outW / std::max(logicalSize.x, 1.0f)),
      screenScale_(outH / std::max(logicalSize.y, 1.0f)),
      frame_(into),
      into_(&into) {}

void Painter::record(DrawOp op) {
    const SDL_Rect screen{0, 0, static_cast<int>(std::ceil(outW_)),
                          static_cast<int>(std::ceil(outH_))};
    if (clip_) {
        op.clipped = true;
        op.clip = *clip_;
    }
    if (DrawList::fitBox(op, *into_, screen)) {
        into_->ops.push_back(op);
    } else if (op.kind == DrawOp::Kind::Shape) {
        into_->points.resize(op.first);
    }
}

void Painter::beginMasks(MaskInteraction interaction) {
    if (into_ != &frame_) endMasks();
    frame_.masked.push_back({});
    frame_.masked.back().interaction = interaction;
    into_ = &frame_.masked.back().masks;
}

void Painter::maskedRun() {
    if (into_ != &frame_) into_ = &frame_.masked.back().run;
}

void Painter::endMasks() {
    if (into_ == &frame_) return;
    into_ = &frame_;
    DrawOp op;
    op.kind = DrawOp::Kind::Masked;
    op.first = static_cast<std::uint32_t>(frame_.masked.size() - 1);
    const std::optional<SDL_Rect> clip = std::exchange(clip_, std::nullopt);
    record(op);
    clip_ = clip;
    if (frame_.ops.empty() || frame_.ops.back().kind != DrawOp::Kind::Masked ||
        frame_.ops.back().first != op.first) {
        frame_.masked.pop_back();  // nothing of it shows
    }
}

void Painter::setWorldView(Vec2 cameraCenter, float orthographicSize) {
    camera_ = cameraCenter;
    unitPx_ = outH_ / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vec2 Painter::worldToOut(Vec2 w) const {
    return {outW_ * 0.5f + (w.x - camera_.x) * unitPx_, outH_ * 0.5f - (w.y - camera_.y) * unitPx_};
}

Vec2 Painter::screenToOut(Vec2 s) const {
    return {s.x * screenScaleX_, outH_ - s.y * screenScale_};
}

std::pair<Vec2, Vec2> Painter::screenRectToOut(const Rect& s) const {
    return {screenToOut({s.min().x, s.max().y}), screenToOut({s.max().x, s.min().y})};
}

void Painter::clear(Color c) {
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    op.blend = SDL_BLENDMODE_NONE;
    op.color = sdlColor(c);
    record(op);
}

void Painter::drawTexture(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst,
                          float angleCw, SDL_FPoint center, bool flipX, bool flipY, Color tint,
                          bool opaque) {
    if (!tex || tint.a <= 0.0f || !(dst.w > 0) || !(dst.h > 0)) return;
    if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(dst.w) ||
        !std::isfinite(dst.h)) {
        return;
    }
    SDL_Rect part;
    SDL_FRect to = dst;
    // SDL's software renderer scales the whole source into a buffer the size
    // of the destination (rotated or not), so a sprite far bigger than the
    // screen (a deep camera zoom) costs seconds and gigabytes. Draw only what
    // shows: for a rotated sprite, the part of it under the turned screen.
    const SDL_FRect window = angleCw == 0.0f
                                 ? SDL_FRect{0, 0, outW_, outH_}
                                 : screenInFrameOf(angleCw, {dst.x + center.x, dst.y + center.y});
    if (!clipTo(window, tex, src, to, flipX, flipY, part)) return;
    src = &part;
    DrawOp op;
    op.texture = tex;
    // Each texture gets its number the first time it is drawn.
    auto id = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(tex));
    if (id == 0) {
        id = static_cast<std::uintptr_t>(++gTextureSerial);
        SDL_SetTextureUserData(tex, reinterpret_cast<void*>(id));
    }
    op.textureId = id;
    op.color = sdlColor(tint);
    // Software renderers pay for every blended and every filtered pixel, and
    // a full-screen background is most of a frame: an opaque picture drawn
    // untinted needs no blending, and one drawn texel for pixel needs no
    // filtering once it sits on whole pixels (the same picture either way).
    op.blend = opaque && tint.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    op.flip = static_cast<std::uint8_t>(flip);
    const bool texelForPixel = angleCw == 0.0f && flip == 0 && std::abs(to.w - src->w) <= 1.0f &&
                               std::abs(to.h - src->h) <= 1.0f;
    if (texelForPixel) {
        to = {std::round(to.x), std::round(to.y), static_cast<float>(src->w),
              static_cast<float>(src->h)};
    }
    op.filter = texelForPixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    op.src = *src;
    if (angleCw != 0.0f || flip != 0) {
        center.x -= to.x - dst.x;
        center.y -= to.y - dst.y;
        if (angleCw != 0.0f && (to.x != dst.x || to.y != dst.y || to.w != dst.w || to.h != dst.h)) {
            // The same turn about the cut part's own middle, moved to where
            // that middle lands: SDL's software renderer draws nothing for a
            // pivot tens of thousands of pixels away.
            const float rad = angleCw * std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(rad), s = std::sin(rad);
            const float dx = to.w * 0.5f - center.x, dy = to.h * 0.5f - center.y;
            to.x += center.x + dx * c - dy * s - to.w * 0.5f;
            to.y += center.y + dx * s + dy * c - to.h * 0.5f;
            center = {to.w * 0.5f, to.h * 0.5f};
        }
        op.angle = angleCw;
        op.center = center;
    }
    op.dst = to;
    record(op);
}

SDL_FRect Painter::screenInFrameOf(float angleCw, SDL_FPoint pivot) const {
    const float rad = -angleCw * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    constexpr float kFar = std::numeric_limits<float>::max();
    float x0 = kFar, x1 = -kFar, y0 = kFar, y1 = -kFar;
    for (SDL_FPoint p : {SDL_FPoint{0, 0}, {outW_, 0}, {outW_, outH_}, {0, outH_}}) {
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        const float x = pivot.x + dx * c - dy * s, y = pivot.y + dx * s + dy * c;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // A pixel's margin: rounding at the edges must never cut what shows.
    return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

bool Painter::clipTo(const SDL_FRect& window, SDL_Texture* tex, const SDL_Rect* src, SDL_FRect& dst,
                     bool flipX, bool flipY, SDL_Rect& part) {
    const float x0 = std::max(dst.x, window.x), x1 = std::min(dst.x + dst.w, window.x + window.w);
    const float y0 = std::max(dst.y, window.y), y1 = std::min(dst.y + dst.h, window.y + window.h);
    if (x1 <= x0 || y1 <= y0) return false;
    if (src) {
        part = *src;
    } else {
        part.x = part.y = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &part.w, &part.h);
    }
    if (x0 == dst.x && x1 == dst.x + dst.w && y0 == dst.y && y1 == dst.y + dst.h) return true;
    // The visible share of the destination, as a share of the source (mirrored
    // when flipped), widened to whole source pixels; the destination then
    // covers exactly those pixels, so nothing shifts or stretches. Only when a
    // single source pixel is already larger than the screen is the
    // destination cut to the screen itself, slightly stretching what is, at
    // that zoom, one or two flat blocks of colour.
    auto cut = [](float lo, float hi, float start, float length, bool mirrored, int& from,
                  int& count, float& outStart, float& outLength) {
        float a = (lo - start) / length, b = (hi - start) / length;
        if (mirrored) std::tie(a, b) = std::pair(1.0f - b, 1.0f - a);
        const int first = std::clamp(static_cast<int>(std::floor(a * count)), 0, count);
        const int last = std::clamp(static_cast<int>(std::ceil(b * count)), first, count);
        if (length / count > 2 * (hi - lo) + 1) {
            outStart = lo;
            outLength = hi - lo;
        } else {
            float s0 = static_cast<float>(first) / count, s1 = static_cast<float>(last) / count;
            if (mirrored) std::tie(s0, s1) = std::pair(1.0f - s1, 1.0f - s0);
            outStart = start + s0 * length;
            outLength = (s1 - s0) * length;
        }
        from += first;
        count = last - first;
    };
    cut(x0, x1, dst.x, dst.w, flipX, part.x, part.w, dst.x, dst.w);
    cut(y0, y1, dst.y, dst.h, flipY, part.y, part.h, dst.y, dst.h);
    return part.w > 0 && part.h > 0;
}

void Painter::drawSprite(const Sprite& sprite, const SpritePlacement& at) {
    if (sprite.empty() || at.tint.a <= 0.0f) return;
    const Textures::Entry& e = Textures::get(sprite.name());
    if (DrawnScales::on()) {
        DrawnScales::record(
            sprite.name(),
            at.mode == DrawMode::Simple
                ? std::max(at.size.x / std::max(e.width, 1), at.size.y / std::max(e.height, 1))
                : at.pixelScale,
            e.width, e.height);
    }
    // Out of view, its picture is not asked for: a room wider than the
    // screen lets the parts of it left behind go.
    if (!onScreen(at)) return;
    SDL_Texture* tex = textures_.get(sprite.name());
    if (!tex) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // A flipped sprite mirrors about its pivot.
    const float px = at.flipX ? 1.0f - at.pivot.x : at.pivot.x;
    const float py = at.flipY ? 1.0f - at.pivot.y : at.pivot.y;
    const float left = at.anchor.x - px * at.size.x;
    const float top = at.anchor.y - (1.0f - py) * at.size.y;
    const SpriteBorders b = sprite.borders();
    if (at.mode == DrawMode::Sliced && b.any()) {
        drawSliced(tex, {tw, th}, {e.width, e.height}, at, left, top, b);
        return;
    }
    if (at.mode == DrawMode::Tiled) {
        drawTiled(tex, {tw, th}, {e.width, e.height}, at, left, top);
        return;
    }
    SDL_Rect src{static_cast<int>(std::lround(at.u0 * tw)),
                 static_cast<int>(std::lround(at.v0 * th)), 0, 0};
    src.w = static_cast<int>(std::lround(at.u1 * tw)) - src.x;
    src.h = static_cast<int>(std::lround(at.v1 * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    SDL_FRect dst{left + at.u0 * at.size.x, top + at.v0 * at.size.y, (at.u1 - at.u0) * at.size.x,
                  (at.v1 - at.v0) * at.size.y};
    drawTexture(tex, &src, dst, at.angleCw, {at.anchor.x - dst.x, at.anchor.y - dst.y}, at.flipX,
                at.flipY, at.tint, e.opaque);
}

bool Painter::onScreen(const SpritePlacement& at) const {
    const float px = at.flipX ? 1.0f - at.pivot.x : at.pivot.x;
    const float py = at.flipY ? 1.0f - at.pivot.y : at.pivot.y;
    float left = at.anchor.x - px * at.size.x, right = left + at.size.x;
    float top = at.anchor.y - (1.0f - py) * at.size.y, bottom = top + at.size.y;
    if (at.angleCw != 0.0f) {
        // Turned about its anchor: somewhere in the circle its far corner sweeps.
        const float r =
            std::hypot(std::max(px, 1.0f - px) * at.size.x, std::max(py, 1.0f - py) * at.size.y);
        left = at.anchor.x - r, right = at.anchor.x + r;
        top = at.anchor.y - r, bottom = at.anchor.y + r;
    }
    return right > 0 && bottom > 0 && left < outW_ && top < outH_;
}

void Painter::drawSliced(SDL_Texture* tex, SDL_Point texels, SDL_Point own,
                         const SpritePlacement& at, float left, float top, const SpriteBorders& b) {
    const int tw = texels.x, th = texels.y;
    float dx[4], dy[4];
    cuts(at.size.x, b.left * at.pixelScale, b.right * at.pixelScale, dx);
    cuts(at.size.y, b.top * at.pixelScale, b.bottom * at.pixelScale, dy);
    // Borders are in the picture's own pixels; the texture may hold more or fewer.
    auto across = [tw, own](int px) { return static_cast<int>(std::lround(px * tw / own.x)); };
    auto down = [th, own](int px) { return static_cast<int>(std::lround(px * th / own.y)); };
    const int sx[4] = {0, across(b.left), tw - across(b.right), tw};
    const int sy[4] = {0, down(b.top), th - down(b.bottom), th};
    const bool straight = at.angleCw == 0.0f;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            SDL_Rect src{sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]};
            float x0 = left + dx[c], x1 = left + dx[c + 1];
            float y0 = top + dy[r], y1 = top + dy[r + 1];
            // Pieces share rounded edges so that no seam opens between them.
            if (straight) {
                x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
            }
            if (src.w <= 0 || src.h <= 0 || x1 <= x0 || y1 <= y0) continue;
            SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
            drawTexture(tex, &src, dst, at.angleCw, {at.anchor.x - x0, at.anchor.y - y0}, false,
                        false, at.tint);
        }
    }
}

void Painter::drawTiled(SDL_Texture* tex, SDL_Point texels, SDL_Point own,
                        const SpritePlacement& at, float left, float top) {
    const int tw = texels.x, th = texels.y;
    // Output pixels per texel, across and down.
    const float scaleX = at.pixelScale * own.x / tw, scaleY = at.pixelScale * own.y / th;
    const float tileW = tw * scaleX, tileH = th * scaleY;
    if (tileW < 0.5f || tileH < 0.5f) return;
    // Bounded so that a tiny scale cannot make a frame of millions of draws.
    const int cols = std::min(static_cast<int>(std::ceil(at.size.x / tileW)), 256);
    const int rows = std::min(static_cast<int>(std::ceil(at.size.y / tileH)), 256);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const float x0 = left + c * tileW, y0 = top + r * tileH;
            const float w = std::min(tileW, left + at.size.x - x0);
            const float h = std::min(tileH, top + at.size.y - y0);
            SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(w / scaleX))),
                         std::max(1, static_cast<int>(std::lround(h / scaleY)))};
            SDL_FRect dst{x0, y0, w, h};
            drawTexture(tex, &src, dst, at.angleCw, {at.anchor.x - x0, at.anchor.y - y0}, false,
                        false, at.tint);
        }
    }
}

void Painter::fillConvex(const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3 || c.a <= 0.0f) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Shape;
    op.color = sdlColor(c);
    op.first = static_cast<std::uint32_t>(into_->points.size());
    op.count = static_cast<std::uint32_t>(points.size());
    into_->points.insert(into_->points.end(), points.begin(), points.end());
    record(op);
}

void Painter::fillQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
    fillConvex({a, b, c, d}, col);
}

void Painter::fillCircle(Vec2 centre, float radius, Color c, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * i / segments;
        pts.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    fillConvex(pts, c);
}

void Painter::fillRectOut(const SDL_FRect& r, Color c) {
    if (c.a <= 0.0f) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.blend = c.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.color = sdlColor(c);
    op.dst = r;
    record(op);
}

void Painter::setClip(std::optional<SDL_Rect> clip) {
    clip_ = clip;
}

}  // namespace engine
