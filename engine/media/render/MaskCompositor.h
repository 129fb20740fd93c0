#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/render/Renderer2D.h"

struct SDL_Texture;

namespace engine {

class Painter;
class SpriteMask;

// Draws a run of masked renderers: the masks' coverage and the run are each
// drawn off screen, the run's alpha is multiplied by the coverage (or by its
// inverse for "visible outside"), and the result is drawn on the frame. Done
// on the CPU because the software renderer has no blend mode that writes
// only alpha.
class MaskCompositor {
public:
    MaskCompositor() = default;
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    void draw(Painter& painter, const std::vector<SpriteMask*>& masks,
              const std::vector<Renderer2D*>& run, MaskInteraction interaction);

private:
    bool prepare(Painter& painter);
    void release();

    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* runTarget_ = nullptr;
    SDL_Texture* result_ = nullptr;
    void* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<std::uint32_t> mask_, pixels_;
};

}  // namespace engine
