#include "engine/media/render/MaskCompositor.h"

#include <SDL.h>

#include "engine/media/render/Painter.h"
#include "engine/media/render/SpriteMask.h"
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

bool MaskCompositor::prepare(Painter& painter) {
    const int w = static_cast<int>(painter.outSize().x), h = static_cast<int>(painter.outSize().y);
    if (maskTarget_ && w == w_ && h == h_ && renderer_ == painter.sdl()) return true;
    release();
    SDL_Renderer* r = painter.sdl();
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

void MaskCompositor::draw(Painter& painter, const std::vector<SpriteMask*>& masks,
                          const std::vector<Renderer2D*>& run, MaskInteraction interaction) {
    if (!prepare(painter)) {
        for (Renderer2D* r : run) r->draw(painter);
        return;
    }
    SDL_Renderer* r = painter.sdl();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    const int pitch = w_ * 4;

    SDL_SetRenderTarget(r, maskTarget_);
    painter.clear(Color::clear());
    for (const SpriteMask* m : masks) m->drawShape(painter);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, mask_.data(), pitch);

    SDL_SetRenderTarget(r, runTarget_);
    painter.clear(Color::clear());
    for (Renderer2D* item : run) item->draw(painter);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), pitch);
    SDL_SetRenderTarget(r, previous);

    const bool inside = interaction == MaskInteraction::VisibleInsideMask;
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
    SDL_FRect full{0, 0, static_cast<float>(w_), static_cast<float>(h_)};
    SDL_RenderCopyF(r, result_, nullptr, &full);
}

}  // namespace engine
