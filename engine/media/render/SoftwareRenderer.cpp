/*
 * Recognises SDL's software renderer by the name SDL reports; a null renderer or failed query
 * counts as no.
 */
#include "engine/media/render/SoftwareRenderer.h"

#include <SDL.h>

#include <string_view>

namespace engine {

bool SoftwareRenderer::is(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           std::string_view(info.name) == "software";
}

}  // namespace engine
