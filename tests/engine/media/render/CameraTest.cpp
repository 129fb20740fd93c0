/*
 * Checks how a camera turns screen pixels into world units and back, how the main camera is
 * chosen, how a tween changes its size over game time, and how a sprite's bounds come out in
 * pixels. Each test builds its own Engine, fills the scene with objects and reads the results
 * straight from the components. Only the coordinate cases add a Display, because they need to set
 * its orientation; the rest run on the default screen size.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/ScreenBounds.h"

using namespace engine;

namespace {

// Screen points are in pixels with y growing upwards, so {0, 0} is the bottom left corner.
struct CameraCase {
    Display::Orientation orientation;
    Vec2 screen;
    Vec2 world;
};

class ScreenToWorld : public ::testing::TestWithParam<CameraCase> {};

// Camera at (1, -2) with size 5: 72 px per unit in landscape (720 / 10),
// 128 px per unit in portrait (1280 / 10).
TEST_P(ScreenToWorld, MapsBothWaysThroughTheMainCamera) {
    Engine engine;
    auto display = std::make_unique<Display>(Display::Options{});
    display->setOrientation(GetParam().orientation);
    engine.addModule(std::move(display));
    Object& o = engine.scene().create("cam");
    o.transform().setPosition({1, -2, -10});
    Camera& cam = o.addComponent<Camera>();
    cam.setOrthographicSize(5);

    const Vec3 w = cam.screenToWorld(GetParam().screen);
    EXPECT_NEAR(w.x, GetParam().world.x, 1e-4f);
    EXPECT_NEAR(w.y, GetParam().world.y, 1e-4f);
    const Vec2 back = cam.worldToScreen(w);
    EXPECT_NEAR(back.x, GetParam().screen.x, 1e-3f);
    EXPECT_NEAR(back.y, GetParam().screen.y, 1e-3f);
}

// Each orientation gets its centre and two opposite corners. In landscape, {0, 0} lies 640 px left
// of the centre and 360 px below it: x = 1 - 640 / 72, y = -2 - 360 / 72 = -7.
INSTANTIATE_TEST_SUITE_P(
    Orientations, ScreenToWorld,
    ::testing::Values(
        CameraCase{Display::Orientation::Landscape, {640, 360}, {1, -2}},
        CameraCase{Display::Orientation::Landscape, {0, 0}, {1 - 640 / 72.0f, -7}},
        CameraCase{Display::Orientation::Landscape, {1280, 720}, {1 + 640 / 72.0f, 3}},
        CameraCase{Display::Orientation::Portrait, {360, 640}, {1, -2}},
        CameraCase{Display::Orientation::Portrait, {0, 0}, {1 - 360 / 128.0f, -7}},
        CameraCase{Display::Orientation::Portrait, {720, 1280}, {1 + 360 / 128.0f, 3}}));

TEST(Camera, MainPrefersTheTaggedEnabledCameraAndWorksWithoutADisplay) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = engine.scene().create("a").addComponent<Camera>();
    Object& tagged = engine.scene().create("b");
    tagged.setTag(Camera::kMainTag);
    Camera& main = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    // Disabling the tagged camera must not leave the scene without one: the untagged camera takes
    // over.
    main.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Display::logicalSize(), (Vec2{1280, 720}));
    // Pixel row 720 is the top edge, half a view height above a camera at the origin, so this also
    // pins the default size of 5.
    EXPECT_NEAR(first.screenToWorld({1280, 720}).y, 5.0f, 1e-5f);
}

TEST(Camera, OrthoSizeTweenReachesItsTargetInGameTime) {
    Engine engine;
    Camera& cam = engine.scene().create("cam").addComponent<Camera>();
    cam.setOrthographicSize(5.12f);
    MediaTweens::orthoSize(cam, 3.0f, 0.5f);
    engine.stepFor(0.25, 0.02);
    EXPECT_GT(cam.orthographicSize(), 3.0f);
    EXPECT_LT(cam.orthographicSize(), 5.12f);
    // The two runs add up to 0.55 s, past the tween's 0.5 s, so the size must rest exactly on the
    // target.
    engine.stepFor(0.3, 0.02);
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 3.0f);
}

TEST(ScreenBounds, SpriteBoundsGoThroughTheMainCamera) {
    Engine engine;
    Object& cam = engine.scene().create("cam");
    cam.addComponent<Camera>().setOrthographicSize(3.6f);  // 100 px per unit
    Object& s = engine.scene().create("s");
    s.transform().setPosition({1, 0, 0});
    s.addComponent<SpriteRenderer>("ui_icon_coin");  // 76 x 76 px
    const auto r = ScreenBounds::of(s);
    ASSERT_TRUE(r.has_value());
    // One unit right of the camera is 640 + 100 = 740. Extents are half sizes: 76 / 2 = 38.
    EXPECT_NEAR(r->center.x, 740, 1e-3f);
    EXPECT_NEAR(r->center.y, 360, 1e-3f);
    EXPECT_NEAR(r->extents.x, 38, 1e-3f);
    EXPECT_FALSE(ScreenBounds::of(engine.scene().create("empty")).has_value());
}

}  // namespace
