/*
 * Runs the small background scripts, for drifting clouds, scrolling textures, sorting orders and
 * blinking eyelids, on a bare engine and reads their effect off the objects they sit on. Each test
 * builds its own few objects in an empty scene; the cloud tests share a larger setup made by
 * sky(). Delays are set before the first step, with minimum and maximum equal, so that the moment
 * of each event is known. Time passes only through engine steps of a fixed length, and checks are
 * placed shortly before and shortly after the expected moment.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "presentation/BGMoveScript.h"
#include "presentation/CloudAnimation.h"
#include "presentation/DestroyCloudsScript.h"
#include "presentation/EyeScript.h"
#include "presentation/SortOrderScript.h"

using namespace engine;
using tidy::BGMoveScript;
using tidy::CloudAnimation;
using tidy::DestroyCloudsScript;
using tidy::EyeScript;
using tidy::SortOrderScript;

namespace {

// At this rate 0.95 s is 57 frames and 0.1 s is 6, so a pair of such waits ends at 1.05 s and
// straddles a one-second delay with some frames to spare on both sides.
constexpr double kFrame = 1.0 / 60.0;

// The engine is a member, so it is destroyed only after TearDown has removed the platform.
struct Ambient : ::testing::Test {
    Engine engine;
    Handle<Object> cloudTemplate;

    void SetUp() override {
        Platform::install(std::make_unique<TestPlatform>());
        engine.addModule(std::make_unique<PhysicsWorld>());
    }
    void TearDown() override { Platform::install(nullptr); }

    // The main camera with the cloud spawner, a hidden template at x = -8
    // and a despawn zone at x = 8 that the clouds drift into.
    CloudAnimation& sky(float minDelay, float maxDelay) {
        Object& cam = engine.scene().create("Main Camera");
        cam.setTag(Camera::kMainTag);
        cam.addComponent<Camera>();
        auto& clouds = cam.addComponent<CloudAnimation>();
        clouds.minDelay = minDelay;
        clouds.maxDelay = maxDelay;
        clouds.minY = 1;
        clouds.maxY = 3;
        clouds.speed = 4;

        Object& cloud = engine.scene().create("Cloud");
        cloud.setTag(DestroyCloudsScript::kCloudTag);
        cloud.transform().setPosition({-8, 0, 0});
        cloud.addComponent<BoxCollider2D>(Vec2{1, 1});
        // The template stays hidden, and the spawner has to switch its copies on; the cloud test
        // checks that they are active.
        cloud.setActive(false);
        cloudTemplate = cloud;

        Object& zone = engine.scene().create("CloudBox");
        zone.transform().setPosition({8, 2, 0});
        zone.addComponent<Rigidbody2D>(Rigidbody2D::BodyType::Kinematic);
        // The zone reaches from y = -3 to 7. Clouds spawn between 1 and 3 and are one unit high,
        // so none can pass above or below it.
        zone.addComponent<BoxCollider2D>(Vec2{1, 10}).setTrigger(true);
        zone.addComponent<DestroyCloudsScript>();
        clouds.box = zone;
        return clouds;
    }
};

TEST_F(Ambient, WithoutTemplatesNoCloudComesAndOneStaysDue) {
    auto& clouds = sky(1, 1);
    // sky() only prepares the template and leaves adding it to the test, so the list is empty
    // here. A spawn that falls due with nothing to copy stays pending and is not dropped.
    clouds.cloudsToInstantiate.clear();
    engine.stepFor(3, kFrame);
    EXPECT_TRUE(clouds.clouds.empty());
    EXPECT_TRUE(clouds.instantiateCloud);
}

TEST_F(Ambient, CloudsComeAtAFixedPaceKeepTheirHeightAndLeaveAtTheZone) {
    auto& clouds = sky(1, 1);
    clouds.cloudsToInstantiate.push_back(cloudTemplate);
    // The first cloud comes on the very first frame; the delay applies only between one cloud and
    // the next.
    engine.step(kFrame);
    ASSERT_EQ(clouds.clouds.size(), 1u);
    Object& first = *clouds.clouds.front();
    const float height = first.transform().position().y;
    EXPECT_GE(height, 1.0f);
    EXPECT_LE(height, 3.0f);
    EXPECT_TRUE(first.activeSelf());

    engine.stepFor(0.95, kFrame);
    EXPECT_EQ(clouds.clouds.size(), 1u) << "not yet: the pause is one second";
    engine.stepFor(0.1, kFrame);
    EXPECT_EQ(clouds.clouds.size(), 2u);
    // The height is chosen once at the spawn, and the drift changes x alone.
    EXPECT_FLOAT_EQ(first.transform().position().y, height);

    // 16 units at 4 per second: the first reaches the zone after about 4 s
    // (less half the zone's width) and is removed, oldest first.
    Handle<Object> firstHandle = first;
    // This ends about 4.55 s after the first spawn. Edges touch when a cloud's centre has moved
    // from -8 to 7, which takes 15 / 4 = 3.75 s. The second cloud, a second younger, would touch
    // at about 4.75 s, so only the first is gone.
    engine.stepFor(3.5, kFrame);
    EXPECT_FALSE(firstHandle);
    EXPECT_NE(clouds.clouds.front(), firstHandle);
    for (const auto& c : clouds.clouds) ASSERT_TRUE(c) << "only live clouds in the list";
}

TEST_F(Ambient, TheHighestOrderCountsHiddenChildrenAndIsZeroWithoutSprites) {
    Object& good = engine.scene().create("Good");
    auto& sort = good.addComponent<SortOrderScript>();
    EXPECT_EQ(sort.GetHighestSortingOrder(), 0);

    Object& a = engine.scene().create("a", &good);
    a.addComponent<SpriteRenderer>().setSortingOrder(-7);
    // A child of `a`, not of `good`, so the search has to go deeper than the direct children.
    Object& b = engine.scene().create("b", &a);
    b.addComponent<SpriteRenderer>().setSortingOrder(-3);
    // A maximum that started from 0 would answer 0 here. Zero is the result only when there is no
    // sprite at all.
    EXPECT_EQ(sort.GetHighestSortingOrder(), -3) << "all negative: the largest";

    Object& hidden = engine.scene().create("hidden", &good);
    hidden.addComponent<SpriteRenderer>().setSortingOrder(12);
    hidden.setActive(false);
    EXPECT_EQ(sort.GetHighestSortingOrder(), 12);
}

// The offset is game time multiplied by the speed, not a sum built up frame by frame, and it is
// not wrapped. For instance, at t = 1.03 a change to speed 2 gives 2.06 at once, whatever the
// offset was before.
TEST_F(Ambient, TheScrollFollowsGameTimeAndHoldsWhenStopped) {
    Object& road = engine.scene().create("Road");
    auto& sprite = road.addComponent<SpriteRenderer>();
    auto& scroll = road.addComponent<BGMoveScript>();
    scroll.startScroll = true;
    engine.stepFor(1, kFrame);
    EXPECT_EQ(sprite.textureOffset(), Vec2{}) << "speed 0 keeps the offset at zero";

    scroll.scrollSpeed = 0.5f;
    engine.step(kFrame);
    const double t = Time::time();
    EXPECT_NEAR(sprite.textureOffset().y, t * 0.5, 1e-4);
    EXPECT_EQ(sprite.textureOffset().x, 0);

    scroll.scrollSpeed = 2;  // a new speed jumps to where it would be by now
    engine.step(kFrame);
    EXPECT_NEAR(sprite.textureOffset().y, Time::time() * 2, 1e-4);

    scroll.startScroll = false;
    // Copied before the next step, so the comparison shows that stopping keeps the last offset and
    // does not reset it to zero.
    const Vec2 held = sprite.textureOffset();
    engine.stepFor(1, kFrame);
    EXPECT_EQ(sprite.textureOffset(), held);
}

// The sprite is the closed lid: renderer enabled means the eye is shut, disabled means it is open.
TEST_F(Ambient, AnEyeStartsOpenAndEachBlinkLastsAQuarterSecond) {
    Object& lid = engine.scene().create("EyeLid");
    auto& sprite = lid.addComponent<SpriteRenderer>();
    auto& eye = lid.addComponent<EyeScript>();
    eye.minDelay = eye.maxDelay = 1;
    engine.step(kFrame);
    EXPECT_FALSE(sprite.enabled()) << "open at the start";

    engine.stepFor(0.95, kFrame);
    EXPECT_FALSE(sprite.enabled());
    engine.stepFor(0.1, kFrame);
    EXPECT_TRUE(sprite.enabled()) << "closed after the delay";

    // Counted from the frame it closed: still closed just before 0.25 s,
    // open just after.
    while (sprite.enabled()) engine.step(kFrame);
    while (!sprite.enabled()) engine.step(kFrame);
    // Fifteen frames would be exactly 0.25 s, where rounding could decide either way, so the
    // checks sit one frame to each side of it.
    engine.stepFrames(14, kFrame);  // 0.233 s
    EXPECT_TRUE(sprite.enabled());
    engine.stepFrames(2, kFrame);  // 0.267 s
    EXPECT_FALSE(sprite.enabled()) << "open again a quarter second later";
}

TEST_F(Ambient, AnImageEyeLidBlinksAndOneOfNeitherKindIsLeftAlone) {
    Object& ui = engine.scene().create("UiLid");
    auto& image = ui.addComponent<Image>();
    auto& eye = ui.addComponent<EyeScript>();
    eye.IsSpriteRendererBased = false;
    eye.IsImageBased = true;
    eye.minDelay = eye.maxDelay = 0.5f;

    Object& plain = engine.scene().create("PlainLid");
    auto& sprite = plain.addComponent<SpriteRenderer>();
    auto& none = plain.addComponent<EyeScript>();
    // The sprite kind is the default, as the other eyelid tests rely on it, so it must be switched
    // off to get a lid of neither kind.
    none.IsSpriteRendererBased = false;

    engine.step(kFrame);
    EXPECT_FALSE(image.enabled());
    engine.stepFor(0.55, kFrame);
    EXPECT_TRUE(image.enabled());
    EXPECT_TRUE(sprite.enabled()) << "neither kind: nothing is switched";
}

// Eyelids drawn for the standing pose: over a walking frame, whose eyes sit
// elsewhere, they stay away even mid-blink; and they follow the face's layer
// and order, so a face sent behind the car or onto the drag layer keeps its
// lids on it.
TEST_F(Ambient, APoseLidShowsOnlyOverItsPoseInItsFacesOrder) {
    Object& girl = engine.scene().create("visual");
    auto& face = girl.addComponent<SpriteRenderer>("idle");
    face.setSortingOrder(7);
    // The lid is a child of the object with the face, and it takes its sorting layer and order
    // from that face.
    Object& lidObject = engine.scene().create("Eyelids", &girl);
    auto& lid = lidObject.addComponent<SpriteRenderer>();
    auto& eye = lidObject.addComponent<EyeScript>();
    eye.pose = "idle";
    eye.minDelay = eye.maxDelay = 0.5f;
    engine.step(kFrame);
    EXPECT_EQ(lid.sortingOrder(), 7);
    EXPECT_FALSE(lid.enabled());

    engine.stepFor(0.55, kFrame);
    ASSERT_TRUE(lid.enabled()) << "a blink over the standing pose";
    // The animation sprite stands in front of the face's own "idle" sprite, and setting it to an
    // empty name further down brings "idle" back.
    face.setAnimationSprite("walk");
    face.setSortingLayer(std::string(Renderer2D::kDragLayer));
    engine.step(kFrame);
    EXPECT_FALSE(lid.enabled()) << "the pose changed mid-blink";
    EXPECT_EQ(lid.sortingLayer(), Renderer2D::kDragLayer);
    face.setAnimationSprite("");
    engine.step(kFrame);
    EXPECT_TRUE(lid.enabled()) << "back on the pose, still within the blink";
    // The blink began at about 0.52 s and ends at about 0.77 s. This wait runs to 0.85 s, past
    // that end and well before the next blink.
    engine.stepFor(0.25, kFrame);
    EXPECT_FALSE(lid.enabled());
}

}  // namespace
