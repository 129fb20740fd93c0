#pragma once

#include <vector>

#include <SDL.h>

#include "engine/media/render/DrawList.h"
#include "engine/media/render/Magnifier.h"
#include "engine/media/render/MaskCompositor.h"

namespace engine {

// Draws a DrawList onto the renderer's current target: the whole of it, or
// only inside one rectangle, where it gives the same pixels as the whole
// draw would (on a renderer that cuts exactly, see FrameDiff).
class DrawPlayer {
public:
    // `width` x `height`: the output the list was made for.
    void play(SDL_Renderer* renderer, const DrawList& list, int width, int height,
              const SDL_Rect* area = nullptr);
    // Bytes held off screen for masks (tests, figures).
    std::size_t maskBytes() const { return masks_.heldBytes(); }

private:
    void setClip(SDL_Renderer* renderer, const SDL_Rect* clip);
    void copy(SDL_Renderer* renderer, const DrawOp& op);
    // Whether the renderer is SDL's software one (asked once per renderer).
    bool softwareEdges(SDL_Renderer* renderer);
    void shape(SDL_Renderer* renderer, const DrawOp& op, const DrawList& list);

    MaskCompositor masks_;
    Magnifier magnifier_;
    SDL_Renderer* edgesOf_ = nullptr;
    bool software_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int composing_ = 0;  // inside a masked run's off-screen passes
    bool clipKnown_ = false;
    bool clipOn_ = false;
    SDL_Rect clip_{};
};

}  // namespace engine
