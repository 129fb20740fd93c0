#pragma once

#include <algorithm>
#include <cstdint>

#include <SDL.h>

#include "engine/media/render/DrawList.h"
#include "engine/media/render/DrawPlayer.h"
#include "engine/media/render/FrameDiff.h"

namespace engine {

// Keeps a target up to date with the frames it is given: a frame the same
// as the one on it is not drawn at all, and where the target keeps its
// pixels from one frame to the next, only the parts that changed are drawn.
class FrameRedraw {
public:
    struct Options {
        // The target still holds the last frame when the next one comes
        // (a window whose back buffer survives presenting, or a texture).
        bool keepsPixels = true;
        // See FrameDiff::compare.
        bool exactCuts = true;
    };
    explicit FrameRedraw(Options options) : options_(options) {}

    // Brings the target to `next` (made for `width` x `height`) and says
    // what that took. `next` is left empty or holding the old frame.
    FrameDiff::Kind update(SDL_Renderer* renderer, DrawList& next, int width, int height);
    // The target lost its pixels (a new scene, an exposed or resized
    // window): the next `frames` updates draw whole.
    void forget(int frames = 1) { wholeLeft_ = std::max(wholeLeft_, frames); }
    // The target was drawn whole with `frame` by someone else.
    void drawnWhole(DrawList& frame);

    DrawPlayer& player() { return player_; }
    const DrawList& shown() const { return shown_; }

private:
    // Whether a rect lies over a masked run. Then the frame is drawn whole:
    // each rect would make the run's off-screen passes again, each costing
    // more than one whole frame.
    static bool masksUnder(const FrameDiff& diff);

    Options options_;
    DrawPlayer player_;
    DrawList shown_;
    int wholeLeft_ = 1;
};

}  // namespace engine
