#pragma once

#include <SDL.h>

namespace engine {

// SDL's GL renderers keep one framebuffer object for each target size, for
// the whole run, and leave it attached to the last texture drawn into at
// that size. Destroying that texture then does not free it: the driver
// keeps its pixels for the framebuffer (3.5 MB for a photo's target, and as
// much again for each size a mask's target grew through).
class RenderTargets {
public:
    // Lets `target`'s framebuffer go and destroys it; the renderer's own
    // target stays what it was (the window, when it was `target`).
    // `renderer` may be null when it is gone already: then only the texture
    // is destroyed.
    static void destroy(SDL_Renderer* renderer, SDL_Texture* target);
};

}  // namespace engine
