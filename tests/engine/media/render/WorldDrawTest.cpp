/*
 * Draws small scenes with the engine and compares the resulting pixels, or the state of animators
 * and particle systems, with values worked out by hand. Most of the tests share one fixture: they
 * place coloured squares in the world, change a property, step the engine a frame and read the
 * screen back. The order matters, since a change shows in the pixels after the next step. One test
 * plays draw lists on an SDL renderer of its own to measure mask memory, and one animator test and
 * the particle test work without the fixture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/DrawList.h"
#include "engine/media/render/DrawPlayer.h"
#include "engine/media/render/LineRenderer.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/Overlay.h"
#include "engine/media/render/OverlayDrawer.h"
#include "engine/media/render/Painter.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteMask.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/TextureCache.h"
#include "engine/media/render/Textures.h"
#include "engine/media/render/WorldPass.h"
#include "engine/platform/Platform.h"
#include "tests/engine/media/render/HeadlessWorld.h"

using namespace engine;

namespace {

// Objects are placed in world units and sampled in pixels. The screen is 1280 x 720 with the
// origin at its centre and 100 pixels to a unit, so the view spans 12.8 x 7.2 units. Tests that
// move or zoom the camera work out their own pixels, because at() has these numbers built in.
struct World : HeadlessWorld {
    void SetUp() override {
        HeadlessWorld::SetUp();
        // 48 bytes are 4 x 4 pixels of three channels. White leaves a tint unchanged, so the
        // colour given to a square is the one read back.
        Textures::addImage("white4", RgbImage{4, 4, std::vector<std::uint8_t>(48, 255)});
    }

    // The scale multiplies the size of the 4-pixel picture: 4 pixels at 100 to a unit are 0.04
    // units, so a scale of 25 gives a square of 1 x 1 unit, centred on the position until a test
    // moves the pivot.
    SpriteRenderer& square(const char* name, Vec2 at, float scale, Color c) {
        Object& o = engine.scene().create(name);
        o.transform().setPosition({at.x, at.y, 0});
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<SpriteRenderer>("white4");
        r.setColor(c);
        return r;
    }
    // (x, y) in world units to the pixel there.
    Color at(float x, float y) {
        // Properties set since the last frame reach the pixels with this step. It also moves time
        // on by a sixtieth of a second, so two calls in a row sample two different frames.
        engine.step(1.0 / 60);
        // World y points up and pixel rows run down, hence the minus: (-0.2, 0.2) reads pixel
        // (620, 340).
        return display->readPixels().pixel(static_cast<int>(640 + x * 100),
                                           static_cast<int>(360 - y * 100));
    }
};

// Both squares cover the same spot, so the centre pixel tells which one is on top. The stages
// bring in stronger rules one by one: creation order, then sorting order, then layer.
TEST_F(World, LayersThenOrdersThenCreationDecideWhatIsOnTop) {
    auto& a = square("a", {0, 0}, 25, Color(1, 0, 0));
    auto& b = square("b", {0, 0}, 25, Color(0, 1, 0));
    EXPECT_EQ(at(0, 0), Color(0, 1, 0)) << "created later draws on top";
    a.setSortingOrder(1);
    EXPECT_EQ(at(0, 0), Color(1, 0, 0));
    // The second square keeps its lower sorting order, so it wins here by its layer alone.
    b.setSortingLayer("Drag_Layer");
    EXPECT_EQ(at(0, 0), Color(0, 1, 0)) << "the drag layer is above any order";
    b.object().setActive(false);
    EXPECT_EQ(at(0, 0), Color(1, 0, 0));
    b.object().setActive(true);
    // An unknown layer name falls back to the default layer; the drag layer set before is not
    // kept.
    b.setSortingLayer("NoSuchLayer");
    EXPECT_EQ(b.sortingLayer(), "Default_Layer");
}

TEST_F(World, SpriteSizePivotFlipAndTintShowOnScreen) {
    auto& s = square("s", {0, 0}, 25, Color(1, 1, 1, 0.5f));  // 1 x 1 unit
    // Half-transparent white over the black background gives 0.5, with some room for rounding to 8
    // bits.
    EXPECT_NEAR(at(0, 0).r, 0.5f, 0.02f);
    EXPECT_EQ(at(0.6f, 0), Color::black());
    // Pivot (0, 0) is the bottom left corner. The square now covers 0 to 1 on both axes, which
    // leaves (-0.2, 0.2), inside it until now, black.
    s.setPivot({0, 0});
    EXPECT_EQ(at(-0.2f, 0.2f), Color::black());
    EXPECT_GT(at(0.5f, 0.5f).r, 0.4f);
    s.setFlipX(true);  // mirrors about the pivot
    EXPECT_GT(at(-0.5f, 0.5f).r, 0.4f);
    const auto b = s.bounds();
    ASSERT_TRUE(b);
    // Flipped about its left edge, the square covers x from -1 to 0, and the bounds have to follow
    // as the pixels do.
    EXPECT_NEAR(b->min().x, -1, 1e-4f);
    s.setDrawMode(DrawMode::Tiled);
    // The size is given before scaling: 0.08 x 0.04 units times 25 is 2 x 1 units.
    s.setSize({0.08f, 0.04f});
    EXPECT_NEAR(s.bounds()->size().x, 2.0f, 1e-4f) << "tiled size is scaled by the transform";
}

TEST_F(World, MaskedSpritesShowOnlyInsideOrOutsideTheMask) {
    auto& inside = square("in", {-1, 0}, 25, Color(1, 0, 0));
    inside.setMaskInteraction(MaskInteraction::VisibleInsideMask);
    auto& outside = square("out", {1, 0}, 25, Color(0, 0, 1));
    outside.setMaskInteraction(MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(at(-1, 0), Color::black()) << "no mask: nothing shows inside";
    EXPECT_EQ(at(1, 0), Color(0, 0, 1));

    Object& m = engine.scene().create("mask");
    m.transform().setPosition({-1.25f, 0, 0});
    m.addComponent<SpriteMask>().setBoxSize({2.5f, 0.5f});  // covers x -2.5..0
    EXPECT_EQ(at(-1, 0), Color(1, 0, 0));
    // The mask box is 0.5 high and ends at y = 0.25, while the square goes on to 0.5. The sample
    // at 0.4 therefore hits the square but misses the mask.
    EXPECT_EQ(at(-1, 0.4f), Color::black()) << "outside the mask box";
    EXPECT_EQ(at(1, 0), Color(0, 0, 1)) << "right square lies outside the mask";
    // The mask now spans x from -0.25 to 2.25, the full width of the right square, and cuts a band
    // out of its middle.
    m.transform().setPosition({1, 0, 0});
    EXPECT_EQ(at(1, 0), Color::black());
    EXPECT_EQ(at(1, 0.4f), Color(0, 0, 1));
}

// The masked picture is drawn off screen in a box of its own, not the whole
// output: a turned, filtered gradient shows through the mask pixel for pixel
// as it draws unmasked (no shift, no seam at the box's edge), and nothing of
// it shows outside.
TEST_F(World, AMaskedPictureShowsExactlyItsUnmaskedPixelsInsideTheMask) {
    // The third channel goes down to 255 - 120 - 105 = 30 and never reaches 0, so no pixel of the
    // gradient is black. The counting below relies on that: black means that the picture was not
    // drawn there.
    RgbImage grad{16, 16, {}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            for (int v : {x * 16, y * 16, 255 - x * 8 - y * 7}) {
                grad.bytes.push_back(static_cast<std::uint8_t>(v));
            }
        }
    }
    Textures::addImage("grad16", grad);
    // 16 pixels at scale 40 are 6.4 units, so even turned the picture reaches well past the mask
    // on all sides.
    auto& pic = square("pic", {0.3f, -0.2f}, 40, Color::white());
    pic.setSprite("grad16");
    pic.object().transform().setRotation(17);
    // The reference frame has to be taken before the picture gets a mask interaction, as both
    // rounds below compare against it.
    const RgbImage plain = [&] {
        engine.step(1.0 / 60);
        return display->readPixels();
    }();
    Object& m = engine.scene().create("mask");
    m.transform().setPosition({0.55f, 0.35f, 0});
    m.addComponent<SpriteMask>().setBoxSize({1.5f, 1.1f});  // pixels x 620..770, y 270..380
    for (auto [interaction, inMask] : {std::pair{MaskInteraction::VisibleInsideMask, true},
                                       std::pair{MaskInteraction::VisibleOutsideMask, false}}) {
        SCOPED_TRACE(inMask ? "inside" : "outside");
        pic.setMaskInteraction(interaction);
        engine.step(1.0 / 60);
        const RgbImage masked = display->readPixels();
        int same = 0, differ = 0, hidden = 0;
        for (int y = 0; y < 720; y += 3) {
            for (int x = 0; x < 1280; x += 3) {
                // Its edge itself is left alone.
                const bool underMask = x > 621 && x < 769 && y > 271 && y < 379;
                // A sample in the narrow band between the two tests, such as x from 618 to 621 at
                // the left edge, counts as neither and is skipped.
                const bool offMask = x < 618 || x > 772 || y < 268 || y > 382;
                if (!underMask && !offMask) continue;
                // Where the picture may show, a sample must equal the unmasked frame exactly.
                // Where it may not, samples count if the unmasked frame has the picture there,
                // since black on an empty spot proves nothing about hiding.
                if (underMask == inMask) {
                    (masked.pixel(x, y) == plain.pixel(x, y) ? same : differ)++;
                } else if (plain.pixel(x, y) != Color::black()) {
                    hidden += masked.pixel(x, y) == Color::black();
                    differ += masked.pixel(x, y) != Color::black();
                }
            }
        }
        EXPECT_EQ(differ, 0);
        // Every third pixel gives 49 x 36 = 1,764 samples under the mask. The lower limit keeps
        // the test from passing because nothing was compared.
        EXPECT_GT(same, 1000) << "the picture shows where it may";
        EXPECT_GT(hidden, 100) << "and is hidden where it may not";
    }
}

// Off-screen room for a mask costs about its own box, and none once no
// mask is drawn, however often masks come and go.
TEST_F(World, MaskTargetsAreTheMasksSizeAndGoWithTheMask) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    {
        // The inner block ends the cache and the player before the renderer they were used with is
        // destroyed.
        TextureCache cache(sdl);
        DrawPlayer player;
        square("pic", {0, 0}, 40, Color::white())
            .setMaskInteraction(MaskInteraction::VisibleInsideMask);
        Object& m = engine.scene().create("mask");
        auto& mask = m.addComponent<SpriteMask>();
        mask.setBoxSize({2, 1});  // 200 x 100 pixels
        // One four-byte buffer of the mask's 200 x 100 box takes 80,000 bytes, the whole output
        // 3,686,400. The limit thus leaves room for several small buffers but not for one of full
        // size.
        const std::size_t fullScreen = 1280u * 720 * 4;
        std::size_t most = 0;
        for (int i = 0; i < 1000; ++i) {
            // Even rounds draw with the mask and odd rounds without, so its buffers come and go
            // 500 times. One that is left behind shows as a count above 0 in an odd round.
            mask.setEnabled(i % 2 == 0);
            DrawList list;
            Painter painter(sdl, cache, 1280, 720, {1280, 720}, list);
            // Drawing goes in two stages: the painter is handed the list to fill, and the player
            // then plays it on the renderer. The mask bytes are read after that play.
            WorldPass::draw(painter, engine.scene(), *Camera::main());
            player.play(sdl, list, 1280, 720);
            if (i % 2) {
                EXPECT_EQ(player.maskBytes(), 0u);
            } else {
                most = std::max(most, player.maskBytes());
            }
        }
        EXPECT_GT(most, 0u);
        EXPECT_LT(most, fullScreen) << "all buffers of a small mask together";
    }
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(out);
}

TEST_F(World, LinesOverlayAndMissingSpritesDraw) {
    Object& o = engine.scene().create("line");
    auto& line = o.addComponent<LineRenderer>();
    line.setPositions({{-2, -1, 0}, {2, -1, 0}});
    line.setWidth(0.2f);
    line.setColor(Color(0, 1, 0));
    // A width of 0.2 reaches 0.1 to either side of y = -1, so -1.05 lies on the line and -1.2 lies
    // off it.
    EXPECT_EQ(at(0, -1.05f), Color(0, 1, 0));
    EXPECT_EQ(at(0, -1.2f), Color::black());
    line.setPositionCount(1);
    EXPECT_EQ(at(0, -1), Color::black()) << "one point draws nothing";

    // The sample below is 0.28 units from the centre. At scale 1 a 4-pixel picture ends 0.02 from
    // it, so the hit also shows that the placeholder has a larger size of its own.
    square("missing", {2, 1}, 1, Color::white()).setSprite("no_such_sprite");
    EXPECT_EQ(at(1.72f, 1), Color(1, 0, 1)) << "a missing sprite is a magenta placeholder";

    struct Fader : OverlayDrawer {
        void drawOverlay(Overlay& o) override {
            // A Rect is a centre and half sizes: this one covers the whole screen, the next a
            // square of 100 x 100 pixels in the middle. The black fill is submitted first and
            // still has to hide the yellow square, because depth 0 is lower than 5.
            o.fillRect(Rect{{640, 360}, {640, 360}}, Color(0, 0, 0, 1), 0);
            o.drawTexture("white4", Rect{{640, 360}, {50, 50}}, Color(1, 1, 0), 5);
        }
    };
    engine.scene().create("fader").addComponent<Fader>();
    EXPECT_EQ(at(1.72f, 1), Color::black()) << "the overlay covers the world";
    EXPECT_EQ(at(0, 0), Color::black()) << "lower depth lies on top";
}

TEST_F(World, RenderToImageDrawsTheCameraViewAtAnySize) {
    square("s", {0, 0}, 25, Color(1, 0, 0));
    const RgbImage img = display->renderToImage(*Camera::main(), 200, 100);
    ASSERT_EQ(img.width, 200);
    // The middle of the small image shows what the camera looks at, so the view is fitted to the
    // requested size and not cut from the top left of the screen.
    EXPECT_EQ(img.pixel(100, 50), Color(1, 0, 0));
    EXPECT_EQ(img.pixel(2, 2), Color::black());
    EXPECT_TRUE(display->renderToImage(*Camera::main(), 0, 10).empty());
}

TEST_F(World, ColourAndFadeTweensWorkUnderAnAnimatorFlash) {
    auto& s = square("s", {0, 0}, 25, Color::white());
    MediaTweens::fade(s, 0, 0.2f);
    // 0.3 seconds run past the tween's 0.2, so the end value is met exactly.
    engine.stepFor(0.3, 0.02);
    EXPECT_FLOAT_EQ(s.color().a, 0);
    // The colour tween sets alpha as well, which brings the sprite back from the 0 the fade left.
    MediaTweens::color(s, Color(0, 0, 1, 1), 0.2f);
    auto& anim = s.object().addComponent<Animator>();
    anim.addState("Idle", AnimationClip::idle());
    anim.addState("FlashAnimation", AnimationClip::flash(Color(1, 0, 0), 2, 10));
    anim.play("FlashAnimation");
    engine.stepFor(0.3, 0.02);
    EXPECT_EQ(s.color(), Color(0, 0, 1, 1)) << "the animator does not touch the set colour";
    // The flash shows in drawnColor() and leaves color() alone, so a tween and an animator can
    // work on one sprite without overwriting each other.
    EXPECT_NE(s.drawnColor(), s.color());
}

TEST_F(World, AFlashFadesOutOnceAndThenRestsUnseenWithoutAskingForFrames) {
    auto& s = square("flash", {0, 0}, 25, Color::white());
    auto& anim = s.object().addComponent<Animator>();
    // A fade from 0 to 0 without length is a still state: it hides the sprite and does not count
    // as animating.
    anim.addState("Hidden", AnimationClip::fade(0, 0, 0));
    anim.addState("FlashAnimation", AnimationClip::fade(1, 0, 0.6f));
    anim.setDefaultState("Hidden");
    engine.step(0.02);
    EXPECT_EQ(s.drawnColor().a, 0.0f);
    EXPECT_FALSE(anim.animating());
    anim.play("FlashAnimation");
    // Playing a state applies its first value at once, before any step.
    EXPECT_EQ(s.drawnColor().a, 1.0f);
    EXPECT_TRUE(anim.animating());
    engine.stepFor(0.3, 0.02);
    // 0.3 of 0.6 seconds is halfway. One step of 0.02 changes alpha by about 0.033, which the
    // tolerance allows for.
    EXPECT_NEAR(s.drawnColor().a, 0.5f, 0.05f);
    engine.stepFor(0.4, 0.02);
    // After 0.7 seconds the clip is over, and the animator has gone back to its default state by
    // itself.
    EXPECT_EQ(anim.currentState(), "Hidden");
    EXPECT_EQ(s.drawnColor().a, 0.0f);
    EXPECT_FALSE(anim.animating());
}

TEST(Animator, OffsetsComposeWithMovesAndResetRestoresTheStartPose) {
    Engine engine;
    Object& o = engine.scene().create("ball");
    o.transform().setPosition({1, 1, 0});
    auto& anim = o.addComponent<Animator>();
    anim.addState("IdleAnimation", AnimationClip::idle());
    anim.addState("Rolling", AnimationClip::spin(180));
    anim.addState("WalkAnimation", AnimationClip::bob(0.5f, 1));
    anim.addBoolState("RotateBall", "Rolling", "IdleAnimation");
    engine.step(0.02);
    EXPECT_EQ(anim.currentState(), "IdleAnimation");

    anim.setBool("RotateBall", true);
    engine.stepFor(0.5, 0.02);
    EXPECT_NEAR(o.transform().rotation(), 90, 2);
    anim.setBool("RotateBall", false);
    engine.step(0.02);
    EXPECT_NEAR(o.transform().rotation(), 0, 1e-3f) << "leaving a state removes its offset";

    anim.play("WalkAnimation");
    engine.stepFor(0.5, 0.02);                                            // top of the bob
    // The position read here already contains the height of the bob. The clip later takes out just
    // its own offset, which leaves x = 1 + 2 = 3 and y = 1; an animator that wrote fixed positions
    // would lose the move.
    o.transform().setPosition(o.transform().position() + Vec3{2, 0, 0});  // a tween's move
    engine.stepFor(0.5, 0.02);
    EXPECT_NEAR(o.transform().position().x, 3, 1e-4f) << "the move survives the clip";
    EXPECT_NEAR(o.transform().position().y, 1, 0.02f);

    // An unknown state name leaves the current state playing.
    anim.play("NoSuchState");
    EXPECT_EQ(anim.currentState(), "WalkAnimation");
    // Leaving a state removes its offset alone, while a reset also drops the move made from
    // outside.
    anim.resetPose();
    EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 0}));
}

TEST(Particles, BurstsAreDeterministicForASeedAndEnd) {
    auto run = [] {
        Engine engine;
        // The random generator belongs to the platform, not to the engine made for this run, so it
        // is seeded again before the burst draws from it.
        Platform::current().random().reseed(7);
        auto& ps = engine.scene().create("fx").addComponent<ParticleSystem>(
            ParticleSystem::Preset::Confetti);
        ps.playAt({1, 2, 0});
        EXPECT_TRUE(ps.isPlaying());
        EXPECT_EQ(ps.particleCount(), 40);
        engine.stepFor(0.5, 0.02);
        // The bounds are taken in mid-flight, while there are particles to enclose. They depend on
        // where the particles have got to, so a different random sequence would show in them.
        const Rect b = *ps.bounds();
        engine.stepFor(3.0, 0.02);
        EXPECT_FALSE(ps.isPlaying());
        return b;
    };
    const Rect a = run(), b = run();
    EXPECT_EQ(a.center, b.center);
    EXPECT_EQ(a.extents, b.extents);

    Engine engine;
    auto& ps = engine.scene().create("fx").addComponent<ParticleSystem>();
    ps.settings().loop = true;
    ps.settings().count = 50;
    ps.play();
    engine.stepFor(0.2, 0.02);
    EXPECT_GT(ps.particleCount(), 5);
    ps.stop(true);
    EXPECT_FALSE(ps.isPlaying());
}

}  // namespace

namespace {

// A deep zoom makes a sprite thousands of times the screen: only the part on
// screen is drawn, in the right place, flipped, turned or neither. (Turned,
// the software renderer would otherwise build a buffer of the whole sprite.)
TEST_F(World, ASpriteFarLargerThanTheScreenDrawsTheRightPart) {
    // Top row red, green; bottom row blue, white.
    Textures::addImage("quad2", RgbImage{2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}});
    Object& o = engine.scene().create("quad");
    o.transform().setLocalScale(50);  // 2 px at 100 px a unit: 1 x 1 unit
    auto& r = o.addComponent<SpriteRenderer>("quad2");
    Camera& cam = *Camera::main();
    // Samples sit on the source pixels' centres, where filtering blends nothing.
    struct Case {
        // Half the height of the view in units: 0.3 gives 720 / 0.6 = 1,200 pixels a unit, and
        // 1e-4 gives 3,600,000.
        float size;
        bool flip;
        float turn;  // degrees, anticlockwise
        Vec2 camera;
        // Expected above and below the middle of the screen. At the tiny sizes both samples are
        // the middle pixel, so the two colours are equal.
        Color top, bottom;
    };
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), white(1, 1, 1);
    // To work out a case, turn the sampled point back by the sprite's angle. For 30 degrees, (0,
    // 0.3) becomes about (0.15, 0.26), in the top right quarter: green, or red when mirrored.
    const Case cases[] = {
        {0.3f, false, 0, {0.25f, 0}, green, white},  // cut on the left
        {0.3f, true, 0, {0.25f, 0}, red, blue},
        {0.3f, false, 0, {-0.25f, 0}, red, blue},  // cut on the right
        {1e-4f, false, 0, {0.25f, 0.25f}, green, green},
        // A quarter turn anticlockwise: green, white over red, blue.
        {0.3f, false, 90, {0.25f, 0}, white, blue},
        {0.3f, false, 90, {-0.25f, 0}, green, red},
        {1e-4f, false, 90, {-0.25f, -0.25f}, red, red},
        {0.3f, false, 180, {0.25f, 0}, blue, red},
        {1e-4f, true, 30, {0.0f, 0.3f}, red, red},  // mirrored: green, red on top
        {1e-3f, false, 30, {0.0f, 0.3f}, green, green},
    };
    for (const Case& c : cases) {
        cam.setOrthographicSize(c.size);
        cam.object().transform().setPosition({c.camera.x, c.camera.y, -10});
        r.setFlipX(c.flip);
        o.transform().setLocalRotation(c.turn);
        engine.step(1.0 / 60);
        const RgbImage img = display->readPixels();
        const int dy = c.size > 0.01f ? 300 : 0;  // 0.25 units at 1,200 px a unit
        // The differences of the three channels are added up and may come to about 12 steps of 255
        // in total.
        const auto near = [](Color a, Color b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.05f;
        };
        SCOPED_TRACE(testing::Message()
                     << c.size << (c.flip ? " flipped" : "") << " turned " << c.turn);
        EXPECT_TRUE(near(img.pixel(640, 360 - dy), c.top));
        EXPECT_TRUE(near(img.pixel(640, 360 + dy), c.bottom));
    }
}

}  // namespace

// Between the pixels of a deeply zoomed picture the colours blend as in a
// plain stretch, also where the picture overhangs the screen by hundreds of
// output pixels (the software renderer enlarges such a draw in two steps).
TEST_F(World, ADeepZoomOverhangingTheScreenStillBlendsBetweenPixels) {
    Textures::addImage("pair", RgbImage{2, 1, {255, 0, 0, 0, 255, 0}});  // red, green
    Object& o = engine.scene().create("pair");
    o.transform().setLocalScale(50);  // 1 x 0.5 units
    o.addComponent<SpriteRenderer>("pair");
    Camera& cam = *Camera::main();
    cam.setOrthographicSize(0.3f);  // 1,200 px a unit: 600 px a source pixel
    // The picture's left edge at -0.5 units falls on pixel 640 - 900 = -260, so 260 pixels of it
    // hang over the screen's edge.
    cam.object().transform().setPosition({0.25f, 0, -10});
    engine.step(1.0 / 60);
    const RgbImage img = display->readPixels();
    // Source pixel centres at x = -0.25 and 0.25 units, the screen's middle at 0.25.
    const auto x = [](float units) { return static_cast<int>(640 + (units - 0.25f) * 1200); };
    struct Sample {
        float units, red;
    };
    // Red falls evenly from 1 at the left pixel centre to 0 at the right one, so -0.125, a quarter
    // of the way, has 0.75. Beyond the centres the end colours go on unblended, as the first and
    // last samples check.
    for (const Sample& s : {Sample{-0.27f, 1},
                            {-0.25f, 1},
                            {-0.125f, 0.75f},
                            {0, 0.5f},
                            {0.125f, 0.25f},
                            {0.25f, 0},
                            {0.45f, 0}}) {
        SCOPED_TRACE(s.units);
        const Color c = img.pixel(x(s.units), 360);
        EXPECT_NEAR(c.r, s.red, 0.03f);
        EXPECT_NEAR(c.g, 1 - s.red, 0.03f);
    }
}

// A picture of a red top half over a green bottom half, 1 x 1 unit.
TEST_F(World, ATextureOffsetScrollsThePictureAroundInsideItsRect) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool top = y < 2;
            px.insert(px.end(), {std::uint8_t(top ? 255 : 0), std::uint8_t(top ? 0 : 255), 0});
        }
    }
    Textures::addImage("halves", RgbImage{4, 4, px});
    Object& o = engine.scene().create("road");
    o.transform().setLocalScale(25);
    auto& road = o.addComponent<SpriteRenderer>("halves");
    EXPECT_EQ(at(0, 0.25f), Color(1, 0, 0));
    EXPECT_EQ(at(0, -0.25f), Color(0, 1, 0));

    // The offset counts in whole pictures, not in pixels or units. The object stays where it is
    // and what leaves the rect on one side comes back on the other.
    road.setTextureOffset({0, 0.5f});  // half a picture down: the halves swap
    EXPECT_EQ(at(0, 0.25f), Color(0, 1, 0));
    EXPECT_EQ(at(0, -0.25f), Color(1, 0, 0));
    // The rect ends at y = 0.5, so 0.6 would show a picture that was moved instead of wrapped.
    EXPECT_EQ(at(0, 0.6f), Color::black()) << "nothing spills out of the rect";

    road.setTextureOffset({0, 3.0f});  // whole turns wrap back to the start
    EXPECT_EQ(at(0, 0.25f), Color(1, 0, 0));
}
