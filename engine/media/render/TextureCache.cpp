#include "engine/media/render/TextureCache.h"

#include <SDL.h>

#include "engine/media/render/Textures.h"

namespace engine {

TextureCache::~TextureCache() {
    clear();
}

SDL_Texture* TextureCache::get(std::string_view name) {
    const auto& entry = Textures::get(name);
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(std::string(name), Slot{}).first;
    Slot& slot = it->second;
    if (!slot.texture || slot.generation != entry.generation) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        slot.texture = SDL_CreateTextureFromSurface(renderer_, entry.surface);
        if (slot.texture) {
            SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
        }
        slot.generation = entry.generation;
    }
    return slot.texture;
}

void TextureCache::clear() {
    for (auto& [name, slot] : slots_) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    }
    slots_.clear();
}

}  // namespace engine
