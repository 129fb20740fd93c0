#include "engine/media/render/MaskCompositor.h"

#include <SDL.h>

#include "engine/media/render/DrawList.h"
#include "engine/platform/Log.h"

namespace engine {

MaskCompositor::~MaskCompositor() {
    release();
}

void MaskCompositor::release() {
    for (SDL_Texture* t : {maskTarget_, runTarget_, result_}) {
        if (t) SDL_DestroyTexture(t);
    }
    maskTarget_ = runTarget_ = result_ = nullptr;
}

bool MaskCompositor::prepare(SDL_Renderer* r, int w, int h) {
    if (maskTarget_ && w == w_ && h == h_ && renderer_ == r) return true;
    release();
    auto make = [&](int access) {
        return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    };
    maskTarget_ = make(SDL_TEXTUREACCESS_TARGET);
    runTarget_ = make(SDL_TEXTUREACCESS_TARGET);
    result_ = make(SDL_TEXTUREACCESS_STREAMING);
    if (!maskTarget_ || !runTarget_ || !result_) {
        Log::error(std::string("masks: cannot make off-screen targets: ") + SDL_GetError());
        release();
        return false;
    }
    SDL_SetTextureBlendMode(result_, SDL_BLENDMODE_BLEND);
    renderer_ = r;
    w_ = w;
    h_ = h;
    mask_.assign(static_cast<std::size_t>(w) * h, 0);
    pixels_.assign(static_cast<std::size_t>(w) * h, 0);
    return true;
}

SDL_Texture* MaskCompositor::compose(SDL_Renderer* r, int width, int height,
                                     const std::function<void(const DrawList&)>& play,
                                     const MaskedRun& run) {
    if (!prepare(r, width, height)) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    const int pitch = w_ * 4;
    auto pass = [&](SDL_Texture* target, const DrawList& list, std::vector<std::uint32_t>& out) {
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        play(list);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), pitch);
    };
    pass(maskTarget_, run.masks, mask_);
    pass(runTarget_, run.run, pixels_);
    SDL_SetRenderTarget(r, previous);

    const bool inside = run.interaction == MaskInteraction::VisibleInsideMask;
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const std::uint32_t p = pixels_[i];
        std::uint32_t a = p >> 24;
        if (a == 0) continue;
        const std::uint32_t m = mask_[i] >> 24;
        a = a * (inside ? m : 255 - m) / 255;
        if (a == 0) {
            pixels_[i] = 0;
            continue;
        }
        // Blending onto a clear target left the colour multiplied by alpha.
        const std::uint32_t src = p >> 24;
        auto un = [src](std::uint32_t c) { return std::min<std::uint32_t>(255, c * 255 / src); };
        pixels_[i] =
            (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    SDL_UpdateTexture(result_, nullptr, pixels_.data(), pitch);
    return result_;
}

}  // namespace engine
