#pragma once

struct SDL_Renderer;

namespace engine {

// SDL's software renderer draws some copies differently from a GPU's (it
// cuts places to whole pixels, stretches whole pictures first), and the
// engine works round it where it does.
class SoftwareRenderer {
public:
    static bool is(SDL_Renderer* renderer);
};

}  // namespace engine
