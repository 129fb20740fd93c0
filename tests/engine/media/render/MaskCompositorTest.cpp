/*
 * Checks that a masked run is composed into a texture once and then reused until something in it
 * changes. The test hands the compositor a callback that plays draw lists on a software renderer
 * and counts its calls, so the count shows when work was really done. Between calls it edits the
 * run, the mask or the compositor's state, and reads a pixel back to see that the texture follows.
 */
#include "engine/media/render/MaskCompositor.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace engine {
namespace {

DrawOp fill(SDL_Rect box, SDL_Color colour) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.blend = SDL_BLENDMODE_NONE;
    op.color = colour;
    // dst and box describe the same rectangle, once in floats and once in whole pixels.
    op.dst = {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
              static_cast<float>(box.h)};
    op.box = box;
    return op;
}

// A still masked run (a title cut by its ribbon) is read back off screen
// once, not every frame; any change to it, and only a change, composes it
// again.
TEST(MaskCompositor, AStillRunIsComposedOnceAndAChangedOneAgain) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(r, nullptr);
    int passes = 0;
    auto play = [&](const DrawList& list) {
        ++passes;
        for (const DrawOp& op : list.ops) {
            SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(r, &op.dst);
        }
    };
    // The red of the run's centre pixel as composed.
    auto redAtCentre = [&](SDL_Texture* t, const SDL_Rect& at) {
        std::uint32_t px = 0;
        void* pixels = nullptr;
        int pitch = 0;
        // If the lock fails, px stays 0 and the colour checks below fail, as they expect 200 and
        // 90.
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            const auto* row = static_cast<const std::uint8_t*>(pixels) + (at.h / 2) * pitch;
            px = reinterpret_cast<const std::uint32_t*>(row)[at.w / 2];
            SDL_UnlockTexture(t);
        }
        // In ARGB8888 red sits in bits 16 to 23.
        return (px >> 16) & 0xFF;
    };
    {
        // The inner scope ends the compositor before the renderer its textures belong to is
        // destroyed.
        MaskCompositor masks;
        MaskedRun run;
        run.masks.ops = {fill({40, 20, 60, 40}, {255, 255, 255, 255})};
        run.run.ops = {fill({0, 0, 200, 100}, {200, 0, 0, 255})};
        SDL_Rect at{};
        SDL_Texture* first = masks.compose(r, 200, 100, play, run, nullptr, at);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(passes, 2) << "the masks and the run, once each";
        EXPECT_EQ(redAtCentre(first, at), 200u);

        for (int frame = 0; frame < 5; ++frame) {
            SDL_Rect again{};
            EXPECT_EQ(masks.compose(r, 200, 100, play, run, nullptr, again), first);
            EXPECT_TRUE(SDL_RectEquals(&again, &at));
        }
        EXPECT_EQ(passes, 2) << "nothing changed, nothing read back";

        run.run.ops[0].color.r = 90;
        SDL_Texture* tinted = masks.compose(r, 200, 100, play, run, nullptr, at);
        // Only the run's colour changed, yet both lists are played again: 2 + 2 = 4.
        EXPECT_EQ(passes, 4);
        EXPECT_EQ(redAtCentre(tinted, at), 90u);

        // Only dst moves and box stays as it was, and that alone must count as a change.
        run.masks.ops[0].dst.x += 1;
        masks.compose(r, 200, 100, play, run, nullptr, at);
        EXPECT_EQ(passes, 6) << "a moved mask";

        // After a release nothing is kept, so the same run costs two passes again.
        masks.release();
        masks.compose(r, 200, 100, play, run, nullptr, at);
        EXPECT_EQ(passes, 8) << "let go, then needed again";
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

}  // namespace
}  // namespace engine
