/*
 * Cuts a run of draws by its masks on the CPU and keeps the last outcome for reuse. compose()
 * narrows the work to a box, has prepare() fit the textures to it, plays the masks and then the
 * run into their own targets, and reads both back to combine their alpha pixel by pixel. The
 * result stays owned here: a later compose() may overwrite or replace it, and release() destroys
 * it, so a caller must draw it before either.
 */
#include "engine/media/render/MaskCompositor.h"

#include <algorithm>

#include "engine/media/render/DrawList.h"
#include "engine/media/render/RenderTargets.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Whole pixels of margin around the drawn box: a result drawn scaled (a
// window larger than the game's screen) filters across its edge, and there
// it must meet clear pixels, as the whole output would have.
constexpr int kMargin = 2;
// Targets grow in steps of this many pixels.
constexpr int kGrowStep = 64;

// Draws with an empty box are skipped, and a list with none left gives an all-zero box, which
// compose() takes as nothing to show.
SDL_Rect boxOf(const DrawList& list) {
    SDL_Rect all{};
    for (const DrawOp& op : list.ops) {
        if (SDL_RectEmpty(&op.box)) continue;
        if (SDL_RectEmpty(&all)) {
            all = op.box;
        } else {
            SDL_UnionRect(&all, &op.box, &all);
        }
    }
    return all;
}

// On a miss SDL may leave a width or height of zero or less in `out`, so a clean zero box is
// returned instead.
SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    return SDL_IntersectRect(&a, &b, &out) ? out : SDL_Rect{};
}

// Rounds up to the step, never below what is held, then caps at the output unless the need itself
// is larger. With nothing held and an output of 1080, a need of 100 gives 128, while 1070 rounds
// to 1088 and is capped to 1080.
int grown(int need, int held, int most) {
    return std::min(std::max((need + kGrowStep - 1) / kGrowStep * kGrowStep, held),
                    std::max(most, need));
}

}  // namespace

MaskCompositor::~MaskCompositor() {
    release();
}

void MaskCompositor::release() {
    for (SDL_Texture* t : {maskTarget_, runTarget_}) RenderTargets::destroy(renderer_, t);
    if (result_) SDL_DestroyTexture(result_);
    maskTarget_ = runTarget_ = result_ = nullptr;
    holdsComposed_ = false;
    composed_ = {};
    renderer_ = nullptr;
    targetW_ = targetH_ = resultW_ = resultH_ = 0;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity, which
    // heldBytes() counts.
    std::vector<std::uint32_t>().swap(mask_);
    std::vector<std::uint32_t>().swap(pixels_);
}

std::size_t MaskCompositor::heldBytes() const {
    // Two targets share one size, hence the doubling; the copied draw lists in composed_ are not
    // counted.
    const std::size_t texels = static_cast<std::size_t>(targetW_) * targetH_ * 2 +
                               static_cast<std::size_t>(resultW_) * resultH_;
    return (texels + mask_.capacity() + pixels_.capacity()) * sizeof(std::uint32_t);
}

bool MaskCompositor::prepare(SDL_Renderer* r, int w, int h, int outW, int outH) {
    if (renderer_ != r) {
        renderer_ = nullptr;  // another renderer's textures: its own may be gone
        release();
    }
    // Both targets are remade together even if one side alone is too small; grown() keeps the
    // other side from shrinking below what is held, up to the output's size.
    if (!maskTarget_ || !runTarget_ || w > targetW_ || h > targetH_) {
        const int tw = grown(w, targetW_, outW), th = grown(h, targetH_, outH);
        for (SDL_Texture* t : {maskTarget_, runTarget_}) RenderTargets::destroy(r, t);
        maskTarget_ =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        runTarget_ =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        targetW_ = tw;
        targetH_ = th;
    }
    if (!result_ || w != resultW_ || h != resultH_) {
        if (result_) SDL_DestroyTexture(result_);
        result_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (result_) SDL_SetTextureBlendMode(result_, SDL_BLENDMODE_BLEND);
        resultW_ = w;
        resultH_ = h;
    }
    // A failure of one texture drops all three, so the next call starts from nothing rather than
    // from a mixed set.
    if (!maskTarget_ || !runTarget_ || !result_) {
        Log::error(std::string("masks: cannot make off-screen targets: ") + SDL_GetError());
        release();
        return false;
    }
    renderer_ = r;
    return true;
}

SDL_Texture* MaskCompositor::compose(SDL_Renderer* r, int width, int height,
                                     const std::function<void(const DrawList&)>& play,
                                     const MaskedRun& run, const SDL_Rect* within, SDL_Rect& at) {
    const bool inside = run.interaction == MaskInteraction::VisibleInsideMask;
    SDL_Rect shown = boxOf(run.run);
    // Masks bound the box only for a run shown inside them; one shown outside can appear anywhere
    // its own draws reach.
    if (inside) shown = meet(shown, boxOf(run.masks));
    if (within) shown = meet(shown, *within);
    at = {};
    if (SDL_RectEmpty(&shown)) return nullptr;
    at = meet({shown.x - kMargin, shown.y - kMargin, shown.w + 2 * kMargin, shown.h + 2 * kMargin},
              {0, 0, width, height});
    const int w = at.w, h = at.h;
    if (holdsComposed_ && renderer_ == r && result_ && SDL_RectEquals(&at, &composedAt_) &&
        run.interaction == composed_.interaction && run.run.sameAs(composed_.run) &&
        run.masks.sameAs(composed_.masks)) {
        return result_;
    }
    // Cleared before prepare(), which may replace result_, so that a failed call cannot leave the
    // old run marked as held.
    holdsComposed_ = false;
    if (!prepare(r, w, h, width, height)) return nullptr;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    mask_.resize(count);
    pixels_.resize(count);
    const int pitch = w * 4;
    // Every draw lands where it would on the output, moved by the box's
    // corner: the viewport begins that far before the target's own corner.
    const SDL_Rect shifted{-at.x, -at.y, width, height};
    const SDL_Rect read{0, 0, w, h};
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    auto pass = [&](SDL_Texture* target, const DrawList& list, std::vector<std::uint32_t>& out) {
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_RenderSetViewport(r, &shifted);
        play(list);
        SDL_RenderSetViewport(r, nullptr);
        // Must come before the next target change, since SDL reads from the current target.
        SDL_RenderReadPixels(r, &read, SDL_PIXELFORMAT_ARGB8888, out.data(), pitch);
    };
    pass(maskTarget_, run.masks, mask_);
    pass(runTarget_, run.run, pixels_);
    SDL_SetRenderTarget(r, previous);

    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels_[i];
        std::uint32_t a = p >> 24;
        if (a == 0) continue;
        const std::uint32_t m = mask_[i] >> 24;
        // With run alpha 128 and mask alpha 128, inside gives 128 * 128 / 255 = 64 and outside 128
        // * 127 / 255 = 63.
        a = a * (inside ? m : 255 - m) / 255;
        if (a == 0) {
            pixels_[i] = 0;
            continue;
        }
        // Blending onto a clear target left the colour multiplied by alpha.
        const std::uint32_t src = p >> 24;
        // Divides by the run's own alpha, not the masked one, because only the former was
        // multiplied in: a channel of 64 at alpha 128 returns to 127. `src` is not zero here, and
        // the cap stops rounding from spilling into the next channel.
        auto un = [src](std::uint32_t c) { return std::min<std::uint32_t>(255, c * 255 / src); };
        pixels_[i] =
            (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    SDL_UpdateTexture(result_, nullptr, pixels_.data(), pitch);
    composed_ = run;
    composedAt_ = at;
    holdsComposed_ = true;
    return result_;
}

}  // namespace engine
