// The labyrinth's own mechanics: the ball follows the tilt, the timer bar
// ticks down to a loss, holes swallow the ball, and the back button lets the
// ball roll on without consequence.
#include "engine/physics/Collider.h"
#include "minigames/LabyrinthFixture.h"

namespace {

using MazeTest = LabyrinthFixture;

// Open floor in the top lane, well away from walls and holes.
constexpr engine::Vec3 kOpen{-3.5f, 1.2f, 0};

TEST_F(MazeTest, TheBallFollowsTheTiltAndRollsOnlyRightOrUp) {
    struct Case {
        float x, y;
        bool rolls;
    };
    // The comparison is on the signed values: left and down roll silently.
    const Case cases[] = {
        {0.1f, 0.05f, false}, {0.11f, 0.05f, true}, {0.05f, 0.11f, true},
        {-3, -3, false},      {-0.5f, 0.2f, true},  {0, 0, false},
    };
    play();
    maze().moveSpeed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ball().transform().setPosition(kOpen);
        tilt(c.x, c.y);
        engine.stepFrames(3, kFrame);
        EXPECT_FLOAT_EQ(maze().dirX, c.x);
        EXPECT_FLOAT_EQ(maze().dirY, c.y);
        EXPECT_NEAR(body().velocity().x, c.x, 1e-4);
        EXPECT_NEAR(body().velocity().y, c.y, 1e-4);
        EXPECT_EQ(rolling(), c.rolls);
        EXPECT_EQ(rumbling(), c.rolls);
    }
}

TEST_F(MazeTest, ACalibratedAngleIsTheNewLevel) {
    // The angle the phone is held at when Go is pressed is level.
    tilt(0.3f, 0.2f);
    engine.step(kFrame);
    tap("PlayButton");
    ball().transform().setPosition(kOpen);
    stepFor(1.0);
    EXPECT_NEAR(ballAt().x, kOpen.x, 1e-4);
    EXPECT_NEAR(ballAt().y, kOpen.y, 1e-4);
    EXPECT_FALSE(rolling());

    tilt(0.4f, 0.2f);
    stepFor(0.5);
    EXPECT_NEAR(ballAt().x, kOpen.x + 0.1f * maze().moveSpeed * 0.5f, 0.1f);

    tilt(-0.2f, -0.4f);
    engine.step(kFrame);
    maze().Calibrate();
    // The body keeps its last velocity until the next physics step writes one.
    stepFor(0.1);
    ball().transform().setPosition(kOpen);
    stepFor(1.0);
    EXPECT_NEAR(ballAt().x, kOpen.x, 1e-4);
    EXPECT_NEAR(ballAt().y, kOpen.y, 1e-4);
}

TEST_F(MazeTest, TheInstructionsShowTheKeysOnlyWhereNoTiltIsFelt) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "desktop");
        platform->setHasAccelerometer(tablet);
        load();
        engine::Object& board = object("Board");
        ASSERT_TRUE(find("TiltPicture"));
        EXPECT_TRUE(find("HolePicture"));
        EXPECT_EQ(find("KeysPicture") != nullptr, !tablet);
        // Alone, the tablet moves towards the middle.
        const float tiltX = object("TiltPicture").transform().localPosition().x;
        EXPECT_EQ(tiltX > -150, tablet) << tiltX;
        const std::string words = board.findChild("Words")->getComponent<engine::Text>()->text();
        EXPECT_NE(words.find("holes"), std::string::npos) << words;
    }
}

TEST_F(MazeTest, AFirstRollAlongTheBottomStopsSafelyAtTheSecondLittleWall) {
    // What a child does first: tip it towards the far side and hold it.
    play();
    tilt(0.5f, 0);
    stepFor(4.0);
    EXPECT_EQ(failures(), 0);
    EXPECT_TRUE(maze().gameStarted);
    const float stub1Left = object("Stub1").transform().position().x - 0.25f;
    EXPECT_NEAR(ballAt().x, stub1Left - 0.55f, 0.05f);
}

TEST_F(MazeTest, TheTimerEndsAfterItsTicksAndFailsOnce) {
    struct Case {
        float difference, speed;
        int ticks;
    };
    const Case cases[] = {
        {0.25f, 2.0f, 4},
        {0.3f, 1.0f, 4},  // 0.1 is left after three ticks: a fourth is needed
        {maze().fillDifference, maze().fillSpeed, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        load();
        maze().fillDifference = c.difference;
        maze().fillSpeed = c.speed;
        const int before = failures();
        play();
        const double end = c.ticks * c.speed;
        stepFor(end - 0.1);
        EXPECT_EQ(failures(), before);
        EXPECT_TRUE(maze().gameStarted);
        EXPECT_GT(fill(), 0);
        stepFor(0.2);
        EXPECT_EQ(failures(), before + 1);
        EXPECT_EQ(fill(), 0);
        EXPECT_FALSE(maze().gameStarted);
        EXPECT_TRUE(object("GameoverPopUp").child(0)->activeSelf());
        stepFor(2.0);
        EXPECT_EQ(failures(), before + 1);
        EXPECT_FLOAT_EQ(gameoverPanel().transform().localScale().x, 0.65f);
        EXPECT_TRUE(gameoverPanel().child(2)->getComponent<engine::Button>()->interactable());
    }
}

TEST_F(MazeTest, ThePausePanelHoldsTheTimer) {
    maze().fillDifference = 0.5f;
    maze().fillSpeed = 1.0f;
    play();
    stepFor(1.1);
    ASSERT_FLOAT_EQ(fill(), 0.5f);
    tap("SettingButton");
    stepFor(5.0);
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    EXPECT_EQ(failures(), 0);
    tap("CrossButton");
    stepFor(0.7);
    EXPECT_EQ(failures(), 0);
    stepFor(0.4);
    EXPECT_EQ(failures(), 1);
}

// The instructions shown again in mid-game hold the timer where it was;
// closing them goes on from there rather than from a full bar.
TEST_F(MazeTest, InstructionsShownAgainHoldTheTimer) {
    maze().fillDifference = 0.25f;
    maze().fillSpeed = 1.0f;
    play();
    stepFor(1.1);
    ASSERT_FLOAT_EQ(fill(), 0.75f);
    maze().ShowPopUp();
    EXPECT_TRUE(active("StartingPopUp"));
    EXPECT_FALSE(maze().gameStarted);
    stepFor(5.0);
    EXPECT_FLOAT_EQ(fill(), 0.75f);
    tap("PlayButton");
    EXPECT_TRUE(maze().gameStarted);
    stepFor(1.05);
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    stepFor(2.1);
    EXPECT_EQ(failures(), 1);
}

TEST_F(MazeTest, AHoleStopsTheTimerAndSwallowsTheBall) {
    startAds();
    maze().fillSpeed = 0.25f;
    play();
    engine::Object& hole = object("Hole3");
    const engine::Vec3 into = hole.transform().position();
    ball().transform().setPosition({into.x + 1.8f, into.y, 0});
    tilt(-0.5f, 0);
    double t = 0;
    while (maze().gameStarted && t < 2) {
        engine.step(kFrame);
        t += kFrame;
    }
    ASSERT_FALSE(maze().gameStarted);
    const float fillAtDrop = fill();
    EXPECT_FALSE(hole.getComponent<engine::Collider>()->isTrigger());
    EXPECT_FALSE(body().enabled());
    EXPECT_FALSE(button("BackButton").interactable());

    stepFor(0.25);
    EXPECT_GT(ball().transform().localScale().x, 0.2f);
    EXPECT_LT(ball().transform().localScale().x, 0.8f);
    EXPECT_EQ(failures(), 0);
    stepFor(0.3);
    EXPECT_FLOAT_EQ(ball().transform().localScale().x, 0);
    EXPECT_NEAR(ballAt().x, into.x, 1e-4);
    EXPECT_NEAR(ballAt().y, into.y, 1e-4);
    EXPECT_EQ(failures(), 1);
    stepFor(3.0);
    EXPECT_FLOAT_EQ(fill(), fillAtDrop);
    EXPECT_EQ(failures(), 1);
    EXPECT_FLOAT_EQ(gameoverPanel().transform().localScale().x, 0.65f);
    // The game-over popup comes with an advert once it has grown.
    EXPECT_EQ(sdk->count("show", tidy::AdFormat::Interstitial), 1);
}

TEST_F(MazeTest, AfterBackTheBallRollsOnAndNothingItMeetsCounts) {
    tidy::GameManager::sceneToReturnTo = tidy::SceneTable::kMinigameSelection;
    maze().fillDifference = 1;
    maze().fillSpeed = 0.5f;
    play();
    engine::Object& hole = object("Hole3");
    const engine::Vec3 into = hole.transform().position();
    ball().transform().setPosition({into.x + 1.8f, into.y, 0});
    tap("BackButton");
    tilt(-0.5f, 0);
    stepFor(0.6);
    // Rolled on into the hole (which turned solid under it), and the timer
    // ran out: neither counted.
    EXPECT_LT(ballAt().x, into.x + 1.2f);
    EXPECT_FALSE(hole.getComponent<engine::Collider>()->isTrigger());
    EXPECT_TRUE(body().enabled());
    EXPECT_FLOAT_EQ(ball().transform().localScale().x, 1);
    EXPECT_EQ(failures(), 0);
    EXPECT_FALSE(object("GameoverPopUp").child(0)->activeSelf());
    stepUntilLeft(3.0);
    EXPECT_EQ(engine.sceneName(), "LoadingScene");
    EXPECT_EQ(failures(), 0);
}

// The ball keeps its last motion when play stops, so it may still roll
// into the goal after a loss, or into a hole after a win: the round's
// first ending stands.
TEST_F(MazeTest, TheFirstEndingOfARoundStands) {
    maze().fillDifference = 1;
    maze().fillSpeed = 0.2f;
    play();
    tilt(-0.5f, 0);
    ball().transform().setPosition({-4.5f, 1.2f, 0});
    stepFor(1.0);
    EXPECT_EQ(failures(), 1);
    EXPECT_NEAR(cheerAlpha(), 0, 1e-6);
    stepFor(5.0);
    EXPECT_FALSE(object("WinPopUp").child(0)->activeSelf());

    load();
    win();
    maze().CollidedWithHole(object("Hole0"));
    stepFor(2.0);
    EXPECT_EQ(failures(), 1);
    EXPECT_FALSE(object("GameoverPopUp").child(0)->activeSelf());
    EXPECT_TRUE(winShowing());
}

}  // namespace
