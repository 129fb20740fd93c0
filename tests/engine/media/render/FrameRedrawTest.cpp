/*
 * Checks that redrawing only the changed parts of a frame gives the same picture as drawing all of
 * it. The FrameDiff tests compare hand-made draw lists and look at the verdict (nothing, parts or
 * whole) and at the rects that come with it. The Redraw tests run a real headless scene: each
 * update steps the engine, records a draw list and lets FrameRedraw bring a texture up to date.
 * That texture has to be the same one from call to call, because the parts left alone are whatever
 * the last update put there.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/FrameDiff.h"
#include "engine/media/render/FrameRedraw.h"
#include "engine/media/render/SpriteMask.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/Textures.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"

using namespace engine;

namespace {

constexpr SDL_Rect kScreen{0, 0, 1280, 720};

// Builds a copy of a 16 x 16 texel source turned about the middle of its target. Any dst of
// another size is therefore a stretched picture.
DrawOp copyOp(std::uint64_t texture, SDL_FRect dst, Uint8 alpha = 255, float angle = 0) {
    DrawOp op;
    op.textureId = texture;
    op.src = {0, 0, 16, 16};
    op.dst = dst;
    op.color.a = alpha;
    op.angle = angle;
    op.center = {dst.w / 2, dst.h / 2};
    DrawList none;
    // The box is worked out from dst and angle, so this has to come after both are set.
    DrawList::fitBox(op, none, kScreen);
    return op;
}

// Puts a full-screen clear in front of the given ops, as a background. Tests count on it being
// ops[0].
DrawList listOf(std::initializer_list<DrawOp> ops) {
    DrawList l;
    DrawOp clear;
    clear.kind = DrawOp::Kind::Clear;
    clear.box = kScreen;
    l.ops.push_back(clear);
    for (const DrawOp& op : ops) l.ops.push_back(op);
    return l;
}

// True only if a single rect holds all of inner. An area covered by two rects together does not
// count.
bool inside(const SDL_Rect& inner, const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& r : rects) {
        SDL_Rect both;
        if (SDL_IntersectRect(&inner, &r, &both) && SDL_RectEquals(&both, &inner)) return true;
    }
    return false;
}

TEST(FrameDiff, DrawsOnlyWhatVisiblyChanged) {
    const DrawOp a = copyOp(1, {100, 100, 50, 50});
    const DrawOp b = copyOp(2, {600, 300, 40, 40});
    const DrawOp c = copyOp(3, {1000, 500, 40, 40});
    struct Case {
        const char* what;
        DrawList next;
        FrameDiff::Kind kind;
        std::vector<SDL_Rect> covered;  // each lies within one of the rects
    };
    DrawOp clearRed = listOf({}).ops[0];
    clearRed.color = {255, 0, 0, 255};
    DrawList newBackground = listOf({a, b, c});
    newBackground.ops[0] = clearRed;
    // The first cases stay below what can be seen: 0.4 px of movement, one alpha step out of 255,
    // and a 0.3 degree turn that shifts the corners of a 40 px square by about 0.15 px. The last
    // one covers 1200 x 700 of 1280 x 720, about 91 % of the screen, where redrawing in parts
    // gains nothing.
    const Case cases[] = {
        {"the same", listOf({a, b, c}), FrameDiff::Kind::Nothing, {}},
        {"moved under half a pixel",
         listOf({copyOp(1, {100.4f, 99.6f, 50, 50}), b, c}),
         FrameDiff::Kind::Nothing,
         {}},
        {"faded by a step",
         listOf({a, copyOp(2, {600, 300, 40, 40}, 254), c}),
         FrameDiff::Kind::Nothing,
         {}},
        {"turned by a hair",
         listOf({a, copyOp(2, {600, 300, 40, 40}, 255, 0.3f), c}),
         FrameDiff::Kind::Nothing,
         {}},
        {"moved",
         listOf({copyOp(1, {130, 100, 50, 50}), b, c}),
         FrameDiff::Kind::Parts,
         {a.box, copyOp(1, {130, 100, 50, 50}).box}},
        {"faded",
         listOf({a, copyOp(2, {600, 300, 40, 40}, 128), c}),
         FrameDiff::Kind::Parts,
         {b.box}},
        {"turned",
         listOf({a, copyOp(2, {600, 300, 40, 40}, 255, 20), c}),
         FrameDiff::Kind::Parts,
         {copyOp(2, {600, 300, 40, 40}, 255, 20).box}},
        {"removed", listOf({a, c}), FrameDiff::Kind::Parts, {b.box}},
        {"added in between",
         listOf({a, copyOp(9, {300, 300, 20, 20}), b, c}),
         FrameDiff::Kind::Parts,
         {copyOp(9, {300, 300, 20, 20}).box}},
        {"another background", newBackground, FrameDiff::Kind::Whole, {}},
        {"over most of the screen",
         listOf({a, b, c, copyOp(9, {0, 0, 1200, 700})}),
         FrameDiff::Kind::Whole,
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const FrameDiff d = FrameDiff::compare(listOf({a, b, c}), k.next, kScreen, true);
        EXPECT_EQ(d.kind, k.kind);
        for (const SDL_Rect& r : k.covered) EXPECT_TRUE(inside(r, d.rects));
        if (k.kind == FrameDiff::Kind::Parts) {
            EXPECT_FALSE(inside(c.box, d.rects)) << "the untouched corner is left alone";
            // Holding the changed boxes is not enough, as one huge rect would do that too. The
            // limit of 20000 px is about 2 % of the screen.
            long long area = 0;
            for (const SDL_Rect& r : d.rects) area += static_cast<long long>(r.w) * r.h;
            EXPECT_LT(area, 20000);
        }
    }
}

TEST(FrameDiff, RectsStayFewAndGrowOverStretchedPicturesWhereCutsAreNotExact) {
    std::vector<DrawOp> was, now;
    // Ten small pictures 120 px apart each move down by 20 px. The rects may be joined to stay
    // within kMaxRects, but each new box must still lie whole inside one of them.
    for (int i = 0; i < 10; ++i) {
        was.push_back(copyOp(10 + i, {i * 120.0f, 10, 10, 10}));
        now.push_back(copyOp(10 + i, {i * 120.0f, 30, 10, 10}));
    }
    DrawList before = listOf({}), after = listOf({});
    before.ops.insert(before.ops.end(), was.begin(), was.end());
    after.ops.insert(after.ops.end(), now.begin(), now.end());
    FrameDiff d = FrameDiff::compare(before, after, kScreen, true);
    EXPECT_EQ(d.kind, FrameDiff::Kind::Parts);
    EXPECT_LE(d.rects.size(), FrameDiff::kMaxRects);
    for (const DrawOp& op : now) EXPECT_TRUE(inside(op.box, d.rects));

    // A stretched picture the change lies on.
    const DrawOp panel = copyOp(5, {400, 400, 300, 200});
    // The dot is 16 px wide like its source, so it is not stretched, while the panel under it is.
    const DrawOp dot = copyOp(6, {500, 500, 16, 16});
    DrawOp dotMoved = dot;
    dotMoved.dst.x += 4;
    // Changing dst leaves the box at the old place until it is fitted again.
    DrawList::fitBox(dotMoved, DrawList{}, kScreen);
    // The last argument says whether a stretched picture may be cut at a rect's edge and still
    // give the same pixels. With false, the rect has to grow until it holds the whole panel.
    d = FrameDiff::compare(listOf({panel, dot}), listOf({panel, dotMoved}), kScreen, true);
    EXPECT_FALSE(inside(panel.box, d.rects)) << "exact cuts: only around the dot";
    d = FrameDiff::compare(listOf({panel, dot}), listOf({panel, dotMoved}), kScreen, false);
    EXPECT_EQ(d.kind, FrameDiff::Kind::Parts);
    EXPECT_TRUE(inside(panel.box, d.rects)) << "the panel is drawn whole, not cut";
}

// A headless scene: a patterned backdrop drawn texel for pixel, sprites
// stretched over it, and a label.
struct Redraw : ::testing::Test {
    Engine engine;
    Display* display = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        auto d = std::make_unique<Display>(Display::Options{});
        display = d.get();
        // Textures made through this renderer can only be used with it, so the tests create their
        // targets here as well.
        renderer = display->sdlRenderer();
        engine.addModule(std::move(d));
        Camera& cam = engine.scene().create("cam").addComponent<Camera>();
        // Half the view height is 3.6 units, so 720 px show 7.2 units, or 100 px per unit.
        cam.setOrthographicSize(3.6f);
        cam.setBackgroundColor(Color(0.2f, 0.3f, 0.4f));
        Textures::addImage("pattern", pattern(400, 300));
        Textures::addImage("tile", pattern(16, 16));
        sprite("backdrop", "pattern", {-1, 0}, 1);
    }
    static RgbImage pattern(int w, int h) {
        RgbImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &img.bytes[(static_cast<std::size_t>(y) * w + x) * 3];
                // The values wrap at 256 and differ between neighbouring pixels, so a picture
                // sampled one texel off shows up in a pixel comparison.
                p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
                p[1] = static_cast<std::uint8_t>(x * 5 ^ y * 29);
                p[2] = static_cast<std::uint8_t>((x + y) * 13);
            }
        }
        return img;
    }
    SpriteRenderer& sprite(const char* name, const char* picture, Vec2 at, float scale) {
        Object& o = engine.scene().create(name);
        o.transform().setPosition({at.x, at.y, 0});
        o.transform().setLocalScale(scale);
        return o.addComponent<SpriteRenderer>(picture);
    }
    SDL_Texture* target() {
        return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 kScreen.w, kScreen.h);
    }
    std::vector<Uint32> pixels(SDL_Texture* t) {
        std::vector<Uint32> out(static_cast<std::size_t>(kScreen.w) * kScreen.h);
        // SDL reads back from the bound render target, so the texture is bound for the read and
        // unbound afterwards.
        SDL_SetRenderTarget(renderer, t);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             kScreen.w * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        return out;
    }
    // Plays one frame the way a window would: step, record, then draw into t. The returned kind
    // tells how much was drawn.
    FrameDiff::Kind update(FrameRedraw& redraw, SDL_Texture* t) {
        engine.step(1.0 / 60);
        DrawList next = display->record();
        SDL_SetRenderTarget(renderer, t);
        const FrameDiff::Kind kind = redraw.update(renderer, next, kScreen.w, kScreen.h);
        SDL_SetRenderTarget(renderer, nullptr);
        return kind;
    }
};

TEST_F(Redraw, APartlyDrawnFrameIsPixelForPixelTheWholeOne) {
    // The sprites have uneven scales so that their edges fall between pixels: 16 px at 3.3 is 52.8
    // px. This one is centred on pixel (340, 260), right on the backdrop's left edge, so its
    // change touches both picture and background.
    SpriteRenderer& mover = sprite("mover", "tile", {-3, 1}, 3.3f);
    SpriteRenderer& turner = sprite("turner", "tile", {-1, -1}, 4.1f);
    SpriteRenderer& fader = sprite("fader", "tile", {1, 1}, 2.7f);
    SpriteRenderer& goner = sprite("goner", "tile", {-2.5f, -2}, 1);
    // A picture seen through a mask, in a corner beside a change.
    sprite("masked", "tile", {5.4f, -3.0f}, 5)
        .setMaskInteraction(MaskInteraction::VisibleInsideMask);
    Object& mask = engine.scene().create("mask");
    mask.transform().setPosition({5.4f, -3.0f, 0});
    // The mask is 50 x 30 px in the middle of an 80 px picture centred on pixel (1180, 660). The
    // small sprite moved later starts 12 px to the right of that picture.
    mask.addComponent<SpriteMask>().setBoxSize({0.5f, 0.3f});
    SpriteRenderer& nearMask = sprite("nearMask", "tile", {6.0f, -3.0f}, 1);
    Object& canvas = engine.scene().create("Canvas");
    canvas.addComponent<Canvas>();
    Object& label = engine.scene().create("label", &canvas);
    label.addComponent<UIRect>(Vec2{400, 100});
    Text& words = label.addComponent<Text>("Hello", 48);
    words.setColor(Color(1, 1, 0));

    SDL_Texture* partly = target();
    SDL_Texture* whole = target();
    FrameRedraw redraw(FrameRedraw::Options{true, false});  // as on SDL's software renderer
    ASSERT_EQ(update(redraw, partly), FrameDiff::Kind::Whole) << "nothing known yet";

    // One change of each sort in a single frame: moved, turned, faded, hidden, added, reworded,
    // and moved beside a mask. The result has to be Parts, or the comparison below would only set
    // one whole frame against another.
    mover.object().transform().setPosition({-2.6f, 1.2f, 0});
    turner.object().transform().setRotation(25);
    fader.setColor(Color(1, 1, 1, 0.4f));
    goner.object().setActive(false);
    sprite("newcomer", "tile", {-3.4f, -0.5f}, 1);
    words.setText("Hello you");
    nearMask.object().transform().setPosition({6.1f, -2.9f, 0});
    EXPECT_EQ(update(redraw, partly), FrameDiff::Kind::Parts);

    // Recorded again without a step, so it describes the same moment as the partly drawn frame. A
    // new FrameRedraw knows no earlier frame and draws everything.
    DrawList frame = display->record();
    FrameRedraw fresh(FrameRedraw::Options{});
    SDL_SetRenderTarget(renderer, whole);
    fresh.update(renderer, frame, kScreen.w, kScreen.h);
    SDL_SetRenderTarget(renderer, nullptr);
    const auto a = pixels(partly), b = pixels(whole);
    int differ = 0;
    // Each unequal pixel adds one, so a failure tells how many are wrong.
    for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0);
    SDL_DestroyTexture(partly);
    SDL_DestroyTexture(whole);
}

TEST_F(Redraw, ASlowDriftIsDrawnOnceItHasMovedHalfAPixel) {
    SpriteRenderer& drifter = sprite("drifter", "tile", {0, 0}, 2);
    SDL_Texture* t = target();
    FrameRedraw redraw(FrameRedraw::Options{});
    // The first update draws the whole frame and sets the position the drift is measured from.
    update(redraw, t);
    std::string drawn;
    for (int i = 1; i <= 12; ++i) {
        drifter.object().transform().setPosition({i * 0.002f, 0, 0});  // 0.2 px a frame
        drawn += update(redraw, t) == FrameDiff::Kind::Nothing ? '.' : 'D';
    }
    // Movement is measured from the last drawn position, not from the last frame. After three
    // frames the sprite is 0.6 px away, past half a pixel, and is drawn; then the count starts
    // anew. Measured frame to frame, 0.2 px would never be enough and the picture would stay
    // behind for good.
    EXPECT_EQ(drawn, "..D..D..D..D");
    for (int i = 1; i <= 4; ++i) {
        // Carries on from 0.024, where the slow drift ended (12 x 0.002).
        drifter.object().transform().setPosition({0.024f + i * 0.05f, 0, 0});  // 5 px a frame
        EXPECT_EQ(update(redraw, t), FrameDiff::Kind::Parts) << "a fast move draws every frame";
    }
    SDL_DestroyTexture(t);
}

}  // namespace
