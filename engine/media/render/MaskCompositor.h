#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/media/render/Renderer2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct DrawList;
struct MaskedRun;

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

    // The run cut by its masks, as a texture of the whole output to be
    // drawn over the frame (blended); null when no off-screen target can be
    // made. `play` draws a list onto the current target.
    SDL_Texture* compose(SDL_Renderer* renderer, int width, int height,
                         const std::function<void(const DrawList&)>& play, const MaskedRun& run);

private:
    bool prepare(SDL_Renderer* renderer, int width, int height);
    void release();

    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* runTarget_ = nullptr;
    SDL_Texture* result_ = nullptr;
    void* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<std::uint32_t> mask_, pixels_;
};

}  // namespace engine
