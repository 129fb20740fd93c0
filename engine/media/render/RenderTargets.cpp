/*
 * Destroys a render target after unhooking it from its GL framebuffer, a step that is skipped for
 * renderers other than the two GL ones.
 */
#include "engine/media/render/RenderTargets.h"

#include <string_view>

namespace engine {

namespace {

// glFramebufferTexture2D and its older extension share one signature and
// these values.
using AttachTexture = void (*)(unsigned target, unsigned attachment, unsigned textarget,
                               unsigned texture, int level);
constexpr unsigned kFramebuffer = 0x8D40;
constexpr unsigned kColorAttachment0 = 0x8CE0;
constexpr unsigned kTexture2D = 0x0DE1;

// Null means there is nothing to detach with: another renderer, or a function the driver doesn't
// offer.
AttachTexture attachFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return nullptr;
    const std::string_view name = info.name;
    const char* function = name == "opengl"      ? "glFramebufferTexture2DEXT"
                           : name == "opengles2" ? "glFramebufferTexture2D"
                                                 : nullptr;
    if (!function) return nullptr;
    return reinterpret_cast<AttachTexture>(SDL_GL_GetProcAddress(function));
}

void detach(SDL_Renderer* renderer, SDL_Texture* target) {
    AttachTexture attach = attachFor(renderer);
    if (!attach) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // Binding the target binds its framebuffer, with what was queued drawn.
    if (SDL_SetRenderTarget(renderer, target) != 0) return;
    // Texture 0 empties the attachment of whichever framebuffer is bound, so this must directly
    // follow the switch to the target.
    attach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
    // A target about to be destroyed must not be made current again, so the window takes its
    // place.
    SDL_SetRenderTarget(renderer, previous == target ? nullptr : previous);
}

}  // namespace

void RenderTargets::destroy(SDL_Renderer* renderer, SDL_Texture* target) {
    if (!target) return;
    if (renderer) detach(renderer, target);
    SDL_DestroyTexture(target);
}

}  // namespace engine
