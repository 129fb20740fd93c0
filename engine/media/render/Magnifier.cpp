#include "engine/media/render/Magnifier.h"

#include "engine/media/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/render/RenderTargets.h"

namespace engine {

namespace {
// An overhang the renderer's own block takes without noticeable cost.
constexpr float kSlack = 16;
// Output pixels per pixel of the small picture: what the copy overhangs by.
constexpr float kStep = 8;
// The small picture's largest side: a few hundred kilobytes at most.
constexpr int kMaxSide = 1024;

// Stage pixels [from, to) covering the output span [lo, hi] of a draw that
// starts at `start` with `step` output pixels per stage pixel.
void cover(float lo, float hi, float start, float step, int count, int& from, int& to) {
    from = std::clamp(static_cast<int>(std::floor((lo - start) / step)), 0, count);
    to = std::clamp(static_cast<int>(std::ceil((hi - start) / step)), from, count);
}
}  // namespace

Magnifier::~Magnifier() {
    release();
}

void Magnifier::release() {
    if (stage_) RenderTargets::destroy(renderer_, stage_);
    stage_ = nullptr;
    renderer_ = nullptr;
}

bool Magnifier::copy(SDL_Renderer* renderer, const DrawOp& op, int width, int height,
                     const SDL_Rect* clip) {
    if (op.angle != 0.0f || op.flip != 0 || op.src.w <= 0 || op.src.h <= 0) return false;
    const SDL_FRect& d = op.dst;
    const float overhang = std::max({-d.x, -d.y, d.x + d.w - static_cast<float>(width),
                                     d.y + d.h - static_cast<float>(height)});
    if (overhang <= kSlack || !SoftwareRenderer::is(renderer)) return false;

    const float perPixelX = d.w / static_cast<float>(op.src.w);
    const float perPixelY = d.h / static_cast<float>(op.src.h);
    const auto factor = [](float perPixel, int pixels) {
        const int wanted = std::max(1, static_cast<int>(std::ceil(perPixel / kStep)));
        return std::clamp(kMaxSide / pixels, 1, wanted);
    };
    const int w = op.src.w * factor(perPixelX, op.src.w);
    const int h = op.src.h * factor(perPixelY, op.src.h);
    Uint32 format = 0;
    if (SDL_QueryTexture(op.texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    if (!stage_ || renderer_ != renderer || stageW_ != w || stageH_ != h ||
        stageFormat_ != format) {
        release();
        stage_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!stage_) return false;
        renderer_ = renderer;
        stageW_ = w, stageH_ = h, stageFormat_ = format;
    }
    used_ = true;

    // Step one: the source pixels, enlarged as they would be on screen but
    // only a few times, into the small picture, see-through pixels and all.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, stage_) != 0) return false;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(op.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(op.texture, 255);
    SDL_SetTextureScaleMode(op.texture, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, op.texture, &op.src, nullptr);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clip);

    // Step two: the part of it on the output, whole pixels of it, drawn as
    // the draw asks.
    const float stepX = d.w / static_cast<float>(w), stepY = d.h / static_cast<float>(h);
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    cover(std::max(d.x, 0.0f), std::min(d.x + d.w, static_cast<float>(width)), d.x, stepX, w, x0,
          x1);
    cover(std::max(d.y, 0.0f), std::min(d.y + d.h, static_cast<float>(height)), d.y, stepY, h, y0,
          y1);
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
    const SDL_FRect to{d.x + static_cast<float>(x0) * stepX, d.y + static_cast<float>(y0) * stepY,
                       static_cast<float>(part.w) * stepX, static_cast<float>(part.h) * stepY};
    SDL_SetTextureBlendMode(stage_, op.blend);
    SDL_SetTextureColorMod(stage_, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(stage_, op.color.a);
    SDL_SetTextureScaleMode(stage_, op.filter);
    SDL_RenderCopyF(renderer, stage_, &part, &to);
    return true;
}

void Magnifier::endFrame() {
    if (!used_) release();
    used_ = false;
}

}  // namespace engine
