/*
 * Uploads a sprite's pixels to the renderer when it is first asked for or its generation has
 * changed, then lets Textures drop its own copy. Each request stamps the slot with the current
 * scene and frame, and the clean-ups compare those stamps to choose what to destroy. A returned
 * texture stays owned here and can go at a later clean-up, so callers should ask again by name for
 * each draw.
 */
#include "engine/media/render/TextureCache.h"

#include <SDL.h>

#include <utility>

#include "engine/media/render/Textures.h"

namespace engine {

// The renderer must still exist here, as SDL destroys a renderer's textures along with it.
TextureCache::~TextureCache() {
    clear();
}

SDL_Texture* TextureCache::get(std::string_view name) {
    const auto& entry = Textures::get(name);
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(std::string(name), Slot{}).first;
    Slot& slot = it->second;
    // Stamped before releaseUndrawn() can run below, so this slot survives it and the reference
    // stays valid; erasing other map entries does not move it.
    slot.drawnInScene = scene_;
    slot.drawnInFrame = frame_;
    if (!slot.texture || slot.generation != entry.generation) {
        if (std::exchange(lettingGo_, false)) releaseUndrawn();
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        slot.texture = sentInBands(name);
        // Covers pictures whose pixels are already in memory and those that could not be sent in
        // bands.
        if (!slot.texture) {
            slot.texture = SDL_CreateTextureFromSurface(renderer_, Textures::pixels(name));
        }
        slot.bytes = 0;
        if (slot.texture) {
            SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
            int w = 0, h = 0;
            SDL_QueryTexture(slot.texture, nullptr, nullptr, &w, &h);
            // Counted at 4 bytes a pixel: 512 x 256 comes to exactly kIdleBytes.
            slot.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        }
        slot.generation = entry.generation;
        // The renderer has its own copy now.
        Textures::releasePixels(name);
    }
    return slot.texture;
}

SDL_Texture* TextureCache::sentInBands(std::string_view name) {
    SDL_Texture* made = nullptr;
    const bool sent = Textures::sendInBands(
        name,
        [&](int w, int h) {
            // The format a whole decoded picture's texture gets.
            made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w,
                                     h);
            return made != nullptr;
        },
        [&](const SDL_Rect& rows, const void* pixels, int pitch) {
            SDL_UpdateTexture(made, &rows, pixels, pitch);
        });
    // Reading can fail after the texture was made, leaving it partly filled; null sends get() to
    // the whole picture instead.
    if (!sent && made) {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    return made;
}

void TextureCache::releaseUndrawn() {
    lettingGo_ = false;
    letGo([this](const Slot& slot) { return slot.drawnInScene != scene_; });
}

void TextureCache::endFrame() {
    letGo([this](const Slot& slot) {
        // A picture last drawn in frame 10 stays through the end of frame 13 and goes at the end
        // of 14.
        return slot.bytes >= kIdleBytes && frame_ - slot.drawnInFrame > kIdleFrames;
    });
    ++frame_;
}

void TextureCache::letGo(const std::function<bool(const Slot&)>& unwanted) {
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (!unwanted(it->second)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = slots_.erase(it);
    }
}

std::size_t TextureCache::count() const {
    return slots_.size();
}

void TextureCache::clear() {
    for (auto& [name, slot] : slots_) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    }
    slots_.clear();
}

}  // namespace engine
