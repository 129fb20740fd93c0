/*
 * Chooses for each frame between drawing nothing, a few rectangles or everything, by comparing it
 * with shown_, the list that stands for the pixels now on the target.
 */
#include "engine/media/render/FrameRedraw.h"

#include <utility>

namespace engine {

bool FrameRedraw::masksUnder(const FrameDiff& diff) {
    for (const DrawOp& op : diff.shown.ops) {
        if (op.kind != DrawOp::Kind::Masked) continue;
        for (const SDL_Rect& r : diff.rects) {
            if (SDL_HasIntersection(&op.box, &r)) return true;
        }
    }
    return false;
}

void FrameRedraw::drawnWhole(DrawList& frame) {
    std::swap(shown_, frame);
}

FrameDiff::Kind FrameRedraw::update(SDL_Renderer* renderer, DrawList& next, int width, int height) {
    const SDL_Rect screen{0, 0, width, height};
    FrameDiff diff;
    const bool known = wholeLeft_ == 0;
    if (!known) --wholeLeft_;
    if (known) {
        diff = FrameDiff::compare(shown_, next, screen, options_.exactCuts);
        // shown_ stays as it was, so changes below the slack add up against the real pixels.
        if (diff.kind == FrameDiff::Kind::Nothing) return diff.kind;
    }
    if (!known || diff.kind == FrameDiff::Kind::Whole || !options_.keepsPixels ||
        masksUnder(diff)) {
        // Plays `next` itself, not diff.shown, so small drifts held back so far are caught up.
        player_.play(renderer, next, width, height);
        drawnWhole(next);
        return FrameDiff::Kind::Whole;
    }
    for (const SDL_Rect& r : diff.rects) player_.play(renderer, diff.shown, width, height, &r);
    std::swap(shown_, diff.shown);
    return FrameDiff::Kind::Parts;
}

}  // namespace engine
