#pragma once

#include <vector>

#include <SDL.h>

#include "engine/media/render/DrawList.h"

namespace engine {

// What must be drawn to turn the frame on screen into the next one. Draws
// are matched up in order; a matched draw that moved by less than half a
// pixel, or changed colour by a step or two, counts as unchanged and stays
// on screen as it was, so a slow drift is drawn once it shows.
struct FrameDiff {
    enum class Kind { Nothing, Parts, Whole };
    Kind kind = Kind::Nothing;
    // Parts: where to draw `shown`, each a clip rectangle of output pixels.
    std::vector<SDL_Rect> rects;
    // What the screen holds once the rects are drawn: the next frame, less
    // the changes too small to show.
    DrawList shown;

    // Moved by no more than this (output pixels) is unchanged.
    static constexpr float kMoveSlack = 0.5f;
    // Colour and alpha steps of 255 that do not count.
    static constexpr int kColourSlack = 2;
    // More rectangles than this are merged, the cheapest first.
    static constexpr std::size_t kMaxRects = 4;
    // Changes over more of the screen than this are drawn whole.
    static constexpr double kWholeShare = 0.6;

    // `exactCuts`: the renderer draws the same pixels of a stretched picture
    // whether or not a clip cuts it (false for SDL's software renderer, which
    // rounds the cut part's scale), so a rect may cut through any draw.
    // Otherwise a rect grows over every stretched draw it would cut.
    static FrameDiff compare(const DrawList& onScreen, const DrawList& next, const SDL_Rect& screen,
                             bool exactCuts);
    // Whether two draws give the same pixels, give or take the slack above.
    static bool sameLook(const DrawOp& a, const DrawList& inA, const DrawOp& b,
                         const DrawList& inB);
};

}  // namespace engine
