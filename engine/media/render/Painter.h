#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/media/render/DrawList.h"
#include "engine/media/render/DrawMode.h"
#include "engine/media/render/Textures.h"

namespace engine {

class Sprite;
class TextureCache;

// Where and how one sprite lands in the output (pixels, top-left origin).
struct SpritePlacement {
    Vec2 anchor;             // the pivot's place in the output
    Vec2 size;               // drawn size in output pixels
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the size, y up
    float angleCw = 0;       // degrees, clockwise on screen
    bool flipX = false;
    bool flipY = false;
    DrawMode mode = DrawMode::Simple;
    float pixelScale = 1;  // output pixels per sprite pixel (borders, tiles)
    Color tint;
    // Part of the sprite to draw, 0..1 from the top-left (fill amounts).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Every draw the engine makes goes through here. It writes the frame down
// as a DrawList, which a DrawPlayer then draws (whole, or only where it
// differs from the frame on screen). It knows the output size, the world
// view of the camera being drawn and the logical screen the UI is laid out
// in.
class Painter {
public:
    Painter(SDL_Renderer* renderer, TextureCache& textures, float outW, float outH,
            Vec2 logicalSize, DrawList& into);

    void setWorldView(Vec2 cameraCenter, float orthographicSize);
    Vec2 worldToOut(Vec2 world) const;
    // Logical screen pixels (bottom-left origin) to output pixels.
    Vec2 screenToOut(Vec2 screen) const;
    // A screen rect's top-left and bottom-right corners in output pixels.
    std::pair<Vec2, Vec2> screenRectToOut(const Rect& screen) const;
    float unitsToOut() const { return unitPx_; }
    float screenToOutScale() const { return screenScale_; }
    Vec2 outSize() const { return {outW_, outH_}; }

    void clear(Color c);
    void drawSprite(const Sprite& sprite, const SpritePlacement& at);
    // `opaque`: the texture has no see-through pixel, so that an untinted
    // draw may skip blending.
    void drawTexture(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, float angleCw,
                     SDL_FPoint center, bool flipX, bool flipY, Color tint, bool opaque = false);
    // A convex or fan-shaped polygon in output pixels.
    void fillConvex(const std::vector<Vec2>& points, Color c);
    void fillQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col);
    void fillCircle(Vec2 centre, float radius, Color c, int segments = 12);
    void fillRectOut(const SDL_FRect& r, Color c);
    // Clips to an output rectangle; nullopt lifts the clip.
    void setClip(std::optional<SDL_Rect> clip);
    // What is drawn between beginMasks and endMasks shows through the masks
    // drawn before maskedRun (or outside them).
    void beginMasks(MaskInteraction interaction);
    void maskedRun();
    void endMasks();

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() const { return textures_; }

private:
    // Narrows a draw to the part inside `window` (in the draw's own unrotated
    // frame). False when nothing of it shows.
    static bool clipTo(const SDL_FRect& window, SDL_Texture* tex, const SDL_Rect* src,
                       SDL_FRect& dst, bool flipX, bool flipY, SDL_Rect& part);
    // The output as seen from a draw rotated by `angleCw` about `pivot`:
    // the bounding box of the screen's corners turned back into its frame.
    SDL_FRect screenInFrameOf(float angleCw, SDL_FPoint pivot) const;
    // Whether any of the sprite's rect could land on the output.
    bool onScreen(const SpritePlacement& at) const;
    // `texels`: the texture's size; `own`: the picture's own size.
    void drawSliced(SDL_Texture* tex, SDL_Point texels, SDL_Point own, const SpritePlacement& at,
                    float left, float top, const SpriteBorders& b);
    void drawTiled(SDL_Texture* tex, SDL_Point texels, SDL_Point own, const SpritePlacement& at,
                   float left, float top);
    void record(DrawOp op);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    float outW_, outH_;
    Vec2 logical_;
    float screenScaleX_;
    float screenScale_;
    Vec2 camera_;
    float unitPx_ = 1;
    DrawList& frame_;
    DrawList* into_;  // the frame, or the masks or run of its last masked op
    std::optional<SDL_Rect> clip_;
};

}  // namespace engine
