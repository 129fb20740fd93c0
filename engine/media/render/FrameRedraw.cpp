#include "engine/media/render/FrameRedraw.h"

#include <utility>

namespace engine {

void FrameRedraw::drawnWhole(DrawList& frame) {
    std::swap(shown_, frame);
    known_ = true;
}

FrameDiff::Kind FrameRedraw::update(SDL_Renderer* renderer, DrawList& next, int width, int height) {
    const SDL_Rect screen{0, 0, width, height};
    FrameDiff diff;
    if (known_) {
        diff = FrameDiff::compare(shown_, next, screen, options_.exactCuts);
        if (diff.kind == FrameDiff::Kind::Nothing) return diff.kind;
    }
    if (!known_ || diff.kind == FrameDiff::Kind::Whole || !options_.keepsPixels) {
        player_.play(renderer, next, width, height);
        drawnWhole(next);
        return FrameDiff::Kind::Whole;
    }
    for (const SDL_Rect& r : diff.rects) player_.play(renderer, diff.shown, width, height, &r);
    std::swap(shown_, diff.shown);
    return FrameDiff::Kind::Parts;
}

}  // namespace engine
