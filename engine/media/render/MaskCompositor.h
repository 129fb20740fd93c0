#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/media/render/DrawList.h"
#include "engine/media/render/Renderer2D.h"

namespace engine {

// Draws a run of masked renderers: the masks' coverage and the run are each
// drawn off screen, the run's alpha is multiplied by the coverage (or by its
// inverse for "visible outside"), and the result is drawn on the frame. Done
// on the CPU because the software renderer has no blend mode that writes
// only alpha. Only the part of the output the run can show in is drawn off
// screen (inside the masks, or where the run draws around them), so that a
// small mask costs little memory and time.
class MaskCompositor {
public:
    MaskCompositor() = default;
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    // The run cut by its masks, as a texture to be drawn over the frame
    // (blended) at `at`, in output pixels of the `width` x `height` output.
    // `within`, when given, is the only part of the output being drawn.
    // Null with `at` empty: nothing of the run shows; null with `at` set: no
    // off-screen target could be made. `play` draws a list onto the current
    // target. The same run in the same box as last time gives last time's
    // result again: reading the targets back makes the renderer wait.
    SDL_Texture* compose(SDL_Renderer* renderer, int width, int height,
                         const std::function<void(const DrawList&)>& play, const MaskedRun& run,
                         const SDL_Rect* within, SDL_Rect& at);
    // Lets the off-screen targets and pixels go (a frame shows no mask).
    void release();
    // Bytes of targets and pixels held now (tests, figures).
    std::size_t heldBytes() const;

private:
    // Targets of at least w x h; they only grow (in steps), so that a mask
    // that widens frame by frame makes few of them.
    bool prepare(SDL_Renderer* renderer, int w, int h, int outW, int outH);

    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* runTarget_ = nullptr;
    SDL_Texture* result_ = nullptr;  // exactly the drawn box
    SDL_Renderer* renderer_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    int resultW_ = 0, resultH_ = 0;
    std::vector<std::uint32_t> mask_, pixels_;
    // What result_ holds, while it holds it.
    MaskedRun composed_;
    SDL_Rect composedAt_{};
    bool holdsComposed_ = false;
};

}  // namespace engine
