#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Vec2.h"
#include "engine/media/render/Renderer2D.h"

namespace engine {

// One draw of a frame, as the renderer is asked for it: everything that
// decides its pixels, and the box of output pixels it may touch.
struct DrawOp {
    enum class Kind : std::uint8_t { Clear, Copy, Fill, Shape, Masked };
    Kind kind = Kind::Copy;
    std::uint8_t flip = 0;  // SDL_RendererFlip bits
    bool clipped = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode filter = SDL_ScaleModeLinear;
    SDL_Color color{255, 255, 255, 255};  // tint, fill or clear colour
    SDL_Rect clip{};
    SDL_Texture* texture = nullptr;
    // Told apart by number, not address: a texture made after another one
    // went may reuse its address.
    std::uint64_t textureId = 0;
    SDL_Rect src{};
    SDL_FRect dst{};  // Copy: where it lands; Fill: the rectangle
    float angle = 0;  // degrees clockwise, about dst's corner + center
    SDL_FPoint center{};
    // Shape: its points in the list's `points`; Masked: its run in `masked`.
    std::uint32_t first = 0, count = 0;
    // Whole output pixels the draw may change, clip applied; empty: none.
    SDL_Rect box{};
};

struct MaskedRun;

// A frame's draws in order. Cheap to make and to compare, so that a frame
// can be checked against the one on screen before anything is drawn.
struct DrawList {
    std::vector<DrawOp> ops;
    std::vector<Vec2> points;
    std::vector<MaskedRun> masked;

    void clear();
    // Appends `op` taken from `from`, with the points or run it refers to.
    void append(const DrawOp& op, const DrawList& from);
    // The op's box from its own fields; an op that touches no pixel of
    // `screen` is not worth keeping.
    static bool fitBox(DrawOp& op, const DrawList& list, const SDL_Rect& screen);
    // Exactly the same draws, so exactly the same pixels: each texture has
    // its own number and none is drawn into once made.
    bool sameAs(const DrawList& other) const;
};

// Renderers shown through masks: the masks' shapes, then what they cut.
struct MaskedRun {
    MaskInteraction interaction = MaskInteraction::VisibleInsideMask;
    DrawList masks;
    DrawList run;
};

}  // namespace engine
