// Dot to dot on a square of four dots: which contacts draw lines, what a
// release keeps, and how the finished figure sends the pencil away before
// the cheer.
#include "engine/media/render/LineRenderer.h"
#include "engine/media/render/SpriteRenderer.h"
#include "minigames/DotConnectScript.h"
#include "minigames/DragGameFixture.h"

namespace {

using engine::Vec3;

constexpr Vec3 kDots[] = {{-4, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-4, -2, 0}};
constexpr Vec3 kPencil{6, -3, 0};
// The tip sits down and left of the pencil's middle, where it is held.
constexpr Vec3 kTip{-0.7f, -0.7f, 0};

struct DotTest : DragGameFixture<tidy::DotConnectScript> {
    void SetUp() override {
        DragGameFixture::SetUp();
        load([](engine::Scene& scene, tidy::DotConnectScript& game) {
            engine::Object& picture = scene.create("Animal0");
            engine::Object& group = scene.create("Dots0", &picture);
            for (int i = 0; i < 4; ++i) {
                box(scene, "Dot" + std::to_string(i), kDots[i], {0.6f, 0.6f}, &group)
                    .addComponent<engine::SpriteRenderer>("dot");
            }
            picture.setActive(false);
            engine::Object& pencil = box(scene, "pencil", kPencil, {1.5f, 1.5f});
            pencil.transform().setRotation(15);
            pencil.addComponent<engine::SpriteRenderer>("pencil");
            pencil.addComponent<engine::Animator>().addState("Wobble",
                                                             engine::AnimationClip::wobble(4, 1));
            pencil.getComponent<engine::Animator>()->setEnabled(false);
            engine::Object& tip = scene.create("Tip", &pencil);
            tip.transform().setLocalPosition(kTip);
            tip.transform().setLocalRotation(-15);
            tip.addComponent<engine::BoxCollider2D>(engine::Vec2{0.2f, 0.2f});
            engine::Object& line = scene.create("Line");
            line.addComponent<engine::LineRenderer>();
            line.setActive(false);
            game.animal = {picture};
            game.animalDotObject = {group};
            game.pencil = pencil;
            game.pencilCollider = tip;
            game.lineObject = line;
            game.nextDotMarker = scene.create("NextDot");
            game.reachedDotSprite = "dot_done";
            game.completeSound = engine::AudioClip::named("firstTone");
            game.correctSound = engine::AudioClip::named("lineTone");
            game.endSound = engine::AudioClip::named("winTone");
        });
    }

    tidy::DotConnectScript& dots() { return game(); }
    engine::Object& pencil() { return *dots().pencil; }
    Vec3 pencilAt() { return pencil().transform().position(); }
    std::vector<engine::LineRenderer*> lines() {
        return engine.scene().findObjectsOfType<engine::LineRenderer>();
    }

    void play() { tap("PlayButton"); }
    void pickPencil() { pressAt(pencilAt()); }
    // The held pencil's tip slides onto dot i.
    void tipTo(int i) { dragTo(kDots[i] - kTip, 6); }
    // The held pencil's tip slides onto a point between dots.
    void tipBetween(Vec3 p) { dragTo(p - kTip, 6); }
};

TEST_F(DotTest, NDotsTakeNPlusOneContactsAndDrawNLines) {
    play();
    EXPECT_TRUE(hintOn(pencil()));
    ASSERT_EQ(dots().dots.size(), 5u);
    EXPECT_EQ(dots().dots.back().get(), dots().dots.front().get());
    EXPECT_EQ(find("NextDot")->transform().position(), kDots[0]);

    pickPencil();
    EXPECT_FALSE(hintOn(pencil()));
    EXPECT_EQ(pencil().transform().rotation(), 0);
    EXPECT_EQ(layerOf(pencil()), "Drag_Layer");
    // The taps' short clicks die away; the game's own tones last.
    stepFor(1.0);
    const int before = sounding();
    tipTo(0);
    // The first dot: its sound, and no line yet.
    EXPECT_TRUE(dots().connectDots);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(sounding(), before + 1);
    EXPECT_EQ(find("NextDot")->transform().position(), kDots[1]);
    for (int i : {1, 2, 3}) tipTo(i);
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_EQ(sounding(), before + 4);
    EXPECT_TRUE(dots().selectedItem);
    // Back to the first dot closes the figure: the fourth line, the sound
    // again, and the pencil is let go in the same frame.
    tipTo(0);
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(sounding(), before + 6);
    EXPECT_FALSE(dots().selectedItem);
    EXPECT_TRUE(dots().stop);
    EXPECT_TRUE(dots().dots.empty());
    EXPECT_FALSE(button("BackButton").interactable());
    EXPECT_FALSE(find("NextDot"));
    // Each line runs from the dot before to the dot reached.
    auto* last = lines().back();
    EXPECT_EQ(last->position(0), kDots[3]);
    EXPECT_EQ(last->position(1), kDots[0]);
    EXPECT_EQ(lines().front()->position(0), kDots[0]);
    EXPECT_EQ(lines().front()->position(1), kDots[1]);
}

TEST_F(DotTest, TheFinishedFigureSendsThePencilHomeAndAwayBeforeTheCheer) {
    play();
    pickPencil();
    for (int i : {0, 1, 2, 3}) tipTo(i);
    // One move closes the figure, in this very frame.
    dragTo(kDots[0] - kTip, 1);
    ASSERT_TRUE(dots().dots.empty());
    // Lifting the finger now changes nothing, and no press is taken.
    release();
    EXPECT_TRUE(dots().stop);
    // It hops home first, within the hop's time.
    const double hop = tidy::GameManager::gameSpeed;
    auto home = [&] { return engine::Vec3::distance(pencilAt(), kPencil) < 0.05f; };
    ASSERT_TRUE(stepUntil(home, hop + 2 * kFrame));
    pressAt(pencilAt());
    EXPECT_FALSE(dots().selectedItem);
    release();
    // Then it slides off to the left, and only then does the cheer begin.
    EXPECT_EQ(cheerAlpha(), 0);
    auto gone = [&] { return pencilAt().x <= tidy::DotConnectScript::kLeaveX + 1e-3f; };
    ASSERT_TRUE(stepUntil(gone, hop + 2 * kFrame));
    EXPECT_LT(cheerAlpha(), 0.05f);
    stepFor(0.2);
    EXPECT_GT(cheerAlpha(), 0.1f);
    EXPECT_EQ(lines().size(), 4u);
    // GoalReached does not lock the HUD a second time, so the wallet's
    // unlock after the payout gives the buttons back.
    stepFor(5.0);
    tap("CollectButton");
    stepFor(8.0);
    EXPECT_TRUE(button("BackButton").interactable());
}

TEST_F(DotTest, DotsTouchedOutOfOrderDrawNothing) {
    play();
    pickPencil();
    tipTo(0);
    // Across the third dot before the second.
    tipTo(2);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(dots().dots.size(), 4u);
    tipTo(1);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]->position(1), kDots[1]);
    tipTo(2);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(DotTest, ALetGoPencilGoesHomeAndTheDrawingGoesOnFromTheLastDot) {
    play();
    pickPencil();
    tipTo(0);
    tipTo(1);
    tipBetween({0, 0, 0});
    release();
    EXPECT_FALSE(dots().selectedItem);
    EXPECT_FALSE(dots().stop);
    EXPECT_EQ(pencilAt(), kPencil);
    EXPECT_EQ(layerOf(pencil()), "Default_Layer");
    EXPECT_TRUE(hintOn(pencil()));
    EXPECT_EQ(lines().size(), 1u);

    pickPencil();
    tipTo(2);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[1]->position(0), kDots[1]);
    EXPECT_EQ(lines()[1]->position(1), kDots[2]);
}

TEST_F(DotTest, OnlyAPressOnThePencilTakesIt) {
    // Not before the instructions are closed.
    pickPencil();
    EXPECT_FALSE(dots().selectedItem);
    release();
    play();
    pressAt({0, 0, 0});
    EXPECT_FALSE(dots().selectedItem);
    EXPECT_FALSE(dots().stop);
    release();
    tidy::GameManager::instance->gamePaused = true;
    pickPencil();
    EXPECT_FALSE(dots().selectedItem);
    release();
    tidy::GameManager::instance->gamePaused = false;
    pickPencil();
    EXPECT_TRUE(dots().selectedItem);
}

}  // namespace
