#pragma once

#include <SDL.h>

#include "engine/media/render/DrawList.h"

namespace engine {

// SDL's software renderer stretches a copy that overhangs its target into a
// block of the copy's whole size before it cuts it. A deep camera zoom
// shows a few source pixels, each hundreds of output pixels wide, and a
// copy of whole source pixels overhangs the screen by most of one of them:
// a block of several screens, for one frame. Here those few pixels are first
// enlarged into a small picture of their own, a few output pixels per
// pixel, of which the copy then overhangs the screen by only a few pixels.
class Magnifier {
public:
    // Draws `op` in two steps when that is worth it (the software renderer,
    // a straight copy overhanging a `width` x `height` output by much);
    // false when the caller should draw it as it is. The renderer's clip is
    // `clip` afterwards.
    bool copy(SDL_Renderer* renderer, const DrawOp& op, int width, int height,
              const SDL_Rect* clip);
    // Lets the small picture go unless the frame just drawn used it.
    void endFrame();

    Magnifier() = default;
    ~Magnifier();
    Magnifier(const Magnifier&) = delete;
    Magnifier& operator=(const Magnifier&) = delete;

private:
    void release();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* stage_ = nullptr;
    int stageW_ = 0, stageH_ = 0;
    Uint32 stageFormat_ = 0;
    bool used_ = false;
};

}  // namespace engine
