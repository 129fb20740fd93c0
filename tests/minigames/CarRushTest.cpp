// The car rush's own mechanics, on a small road built here: the countdown,
// the traffic, the crash and the barrier, steering, and what the instruction
// popup holds. The shell's popups and payout are covered with the labyrinth.
#include <string>

#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/Animator.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Log.h"
#include "minigames/CarCollisionScript.h"
#include "minigames/CarControllerScript.h"
#include "minigames/DestroyCarScript.h"
#include "minigames/MoveOtherCars.h"
#include "presentation/BGMoveScript.h"
#include "shell/EnableDisableItems.h"
#include "shell/SceneTable.h"
#include "shell/SoundManager.h"
#include "tests/support/GameTestBase.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using tidy::CarControllerScript;

// Shared road for the tests below. A test first sets the fields it wants different, then calls
// build(), which lays the scene and fills in car. The pointer is null before that and belongs to
// the loaded scene, so it must not be used once another scene has replaced it.
struct CarRush : GameTestBase {
    CarControllerScript* car = nullptr;
    // Lanes to lay and the bounds for the countdown's minutes. lay() reads them while the scene
    // loads, so a change after build() has no effect on the road.
    int spawnPoints = 3;
    int minMinute = 1, maxMinute = 1;

    // Physics is asked for because the crash and the barrier both rest on colliders meeting. The
    // clips are long tones, so a beep is still sounding when a test counts the playing sounds many
    // ticks later.
    void SetUp() override {
        installServices();
        addPlayModules(/*withPhysics=*/true);
        audio->addClip("beep", tone(60));
        audio->addClip("engine", tone(60));
    }
    void TearDown() override { uninstallAll(); }

    // The road: the child's car at the bottom, lanes at x = -2, 0, 2 whose
    // traffic drives down to y = -12, a barrier at y = -9, the timer and the
    // popups on a canvas.
    void build() {
        // The lambda holds the fixture itself and not copies of its fields, so the values in force
        // at loading time are the ones used.
        engine.registry().add(std::string(CarControllerScript::kSceneName),
                              [this](engine::Scene& s) { lay(s); });
        engine.loadSceneNow(std::string(CarControllerScript::kSceneName));
        engine.step(kFrame);
        car = engine::Camera::main()->object().getComponent<CarControllerScript>();
    }

    // Objects are made before the handles that point to them are filled in. The order of children
    // matters too: clock() and the popup checks pick them by index.
    void lay(engine::Scene& s) {
        Object& cam = s.create("Main Camera");
        cam.setTag(engine::Camera::kMainTag);
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>().setOrthographicSize(6.4f);
        auto& hud = cam.addComponent<tidy::EnableDisableItems>();
        auto& c = cam.addComponent<CarControllerScript>();
        s.create("GameManager").addComponent<tidy::GameManager>();
        s.create(tidy::SoundManager::kObjectName).addComponent<tidy::SoundManager>();
        Object& canvas = s.create("Canvas");
        canvas.addComponent<engine::Canvas>();

        Object& road = s.create("Road");
        road.addComponent<engine::SpriteRenderer>();
        road.addComponent<tidy::BGMoveScript>().scrollSpeed = 0.5f;
        c.bg = road;

        Object& me = s.create("PlayerCar");
        me.transform().setPosition({0, -4, 0});
        auto& body = me.addComponent<engine::Rigidbody2D>();
        // Without gravity the car keeps its place at y = -4, and with its rotation fixed a contact
        // cannot spin it.
        body.setGravityScale(0);
        body.setFixedRotation(true);
        me.addComponent<engine::BoxCollider2D>(Vec2{1, 2});
        me.addComponent<engine::AudioSource>().setLoop(true);
        me.addComponent<tidy::CarCollisionScript>();
        c.mainCar = me;
        c.moveSpeed = 5;
        c.minX = -2.5f;
        c.maxX = 2.5f;

        Object& end = s.create("MovePoint");
        // Traffic aims at y = -12, beyond the barrier at y = -9, so a car meets the barrier before
        // it reaches its goal.
        end.transform().setPosition({0, -12, 0});
        Object& traffic = s.create("TrafficCar");
        traffic.setTag(std::string(CarControllerScript::kCarTag));
        traffic.addComponent<engine::Rigidbody2D>(engine::Rigidbody2D::BodyType::Kinematic);
        traffic.addComponent<engine::BoxCollider2D>(Vec2{1, 2});
        traffic.addComponent<tidy::MoveOtherCars>().movePoint = end;
        // The pattern stays switched off, so it is not itself a car on the road. The cars that are
        // driving are found in otherTempCars.
        traffic.setActive(false);
        c.otherCars = {traffic};
        for (int i = 0; i < spawnPoints; ++i) {
            Object& p = s.create("Spawn" + std::to_string(i));
            // With three points, i = 0, 1, 2 gives x = -2, 0, 2. With a single point just the lane
            // at x = -2 is left.
            p.transform().setPosition({-2.0f + 2.0f * i, 8, 0});
            c.instantiatePoint.emplace_back(p);
        }
        // A box two units tall starting at y = 8 touches the barrier's top edge, y = -8.5, when
        // its middle is at -7.5. That is 15.5 units, or just under 3.9 s at this speed, so the
        // barrier test's waits depend on it.
        c.carSpeed = 4;
        // The batch test's time limits and its least number of batches are worked out from these
        // two delays; change them together.
        c.minDelay = 2;
        c.maxDelay = 4;

        Object& barrier = s.create("Barrier");
        barrier.transform().setPosition({0, -9, 0});
        // Ten units wide, it spans x = -5 to 5 and so covers all three lanes. As a trigger it
        // notices a car without pushing it.
        barrier.addComponent<engine::BoxCollider2D>(Vec2{10, 1}).setTrigger(true);
        barrier.addComponent<tidy::DestroyCarScript>();

        Object& timer = s.create("Timer", &canvas);
        // Back has to come before Digits: clock() reads the second child, and swapping them would
        // leave it without a text.
        s.create("Back", &timer);
        s.create("Digits", &timer).addComponent<engine::Text>("", 40);
        c.timer = timer;
        c.timerSpeed = 1;
        c.minMinute = minMinute;
        c.maxMinute = maxMinute;
        c.timerSound = engine::AudioClip::named("beep");
        c.carSound = engine::AudioClip::named("engine");

        Object& caption = s.create("StartText", &canvas);
        c.startText = caption;
        Object& help = s.create("StartingPopUp", &canvas);
        Object& device = s.create("Device", &help);
        device.addComponent<engine::Animator>();
        help.setActive(false);
        c.startingPopUp = help;
        c.deviceImage = device;
        for (const char* name : {"WinPopUp", "GameoverPopUp"}) {
            Object& popUp = s.create(name, &canvas);
            s.create("Veil", &popUp).setActive(false);
            // The panel is the second child and starts at scale zero, so the final scales the
            // tests read (0.65 for the win, 0.8 for the game over) show that it has grown.
            s.create("Panel", &popUp).transform().setLocalScale(0.0f);
        }
        c.winPopUp = *s.find("WinPopUp");
        c.gameoverPopUp = *s.find("GameoverPopUp");
        (void)hud;
    }

    std::string clock() { return car->timer->child(1)->getComponent<engine::Text>()->text(); }
    engine::AudioSource& engineSound() {
        return *car->mainCar->getComponent<engine::AudioSource>();
    }
    // First tap, the popup a second later, then Go.
    void drive() {
        tap({360, 300});
        // The extra 0.05 s carries the wait safely past the popup's one second. A failed assertion
        // below leaves drive() but not the test that called it.
        stepFor(1.05);
        ASSERT_TRUE(car->startingPopUp->activeSelf());
        // Called directly, because this scene has no button that would close the popup.
        car->DonotShowPopUp();
        engine.step(kFrame);
    }
    // The child's car kept out of the traffic's way, for a long drive.
    void park() { car->minX = car->maxX = 40; }
    // Steps until the clock's text changes; the seconds that took.
    double nextTick(double limit = 3) {
        // Time is counted in whole frames, so the result may be about a frame off. If the text
        // never changes, the loop gives up at the limit and returns roughly that value.
        const std::string before = clock();
        double t = 0;
        while (clock() == before && t < limit) {
            engine.step(kFrame);
            t += kFrame;
        }
        return t;
    }
};

TEST(CarRushClock, ShowsOneZeroTheMinutesAndTwoDigitSeconds) {
    const struct {
        int minute, seconds;
        const char* shown;
    } cases[] = {
        {1, 10, "01:10"}, {1, 5, "01:05"}, {0, 59, "00:59"}, {2, 9, "02:09"}, {0, 0, "00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CarControllerScript::countdownText(c.minute, c.seconds), c.shown);
    }
}

TEST_F(CarRush, ThePortraitRoadWaitsForTheFirstTapThenShowsHowToTiltASecondLater) {
    build();
    EXPECT_EQ(platform->orientation(), engine::Platform::Orientation::Portrait);
    EXPECT_EQ(clock(), "01:00");
    EXPECT_TRUE(analytics->has("MiniGame", "GameScene", std::string(car->kSceneName)));
    EXPECT_FALSE(car->startingPopUp->activeSelf());
    stepFor(3);
    EXPECT_FALSE(car->bg->getComponent<tidy::BGMoveScript>()->startScroll);

    tap({360, 300});
    EXPECT_FALSE(car->startText->activeSelf());
    EXPECT_TRUE(car->bg->getComponent<tidy::BGMoveScript>()->startScroll);
    EXPECT_TRUE(engineSound().isPlaying());
    tap({360, 300});  // a second tap changes nothing
    // The two waits add up to 0.95 s; the frames spent in the taps make up the rest of the second.
    // A longer first wait could already find the popup open.
    stepFor(0.85);
    EXPECT_FALSE(car->startingPopUp->activeSelf());
    stepFor(0.1);
    EXPECT_TRUE(car->startingPopUp->activeSelf());
    EXPECT_FALSE(car->gameStarted);
    EXPECT_FALSE(car->bg->getComponent<tidy::BGMoveScript>()->startScroll);
    EXPECT_EQ(engineSound().volume(), 0);
    EXPECT_TRUE(car->deviceImage->getComponent<engine::Animator>()->enabled());
}

TEST_F(CarRush, TwoMinutesAre120TicksThatHoldUnderThePopupAndThePause) {
    minMinute = maxMinute = 2;
    build();
    park();
    EXPECT_EQ(clock(), "02:00");
    tap({360, 300});
    stepFor(0.6);
    // The popup comes at 1 s and cuts the first tick short.
    stepFor(3);
    EXPECT_EQ(clock(), "02:00") << "no tick while the popup is open";
    car->DonotShowPopUp();
    EXPECT_NEAR(nextTick(), 1.0, 0.02) << "a cut tick starts again in full";
    EXPECT_EQ(clock(), "01:59");

    tidy::GameManager::instance->gamePaused = true;
    // A pause is both the flag and the stopped time scale. Frames go on being stepped, yet the
    // clock must hold its text.
    engine::Time::setTimeScale(0);
    stepFor(3);
    EXPECT_EQ(clock(), "01:59");
    engine::Time::setTimeScale(1);
    tidy::GameManager::instance->gamePaused = false;

    // Starts at one because the step from 02:00 to 01:59 was already seen above; 119 more lead to
    // 00:00. The bound of 200 ends the loop if the game never does.
    int ticks = 1;
    while (car->gameStarted && ticks < 200) {
        nextTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 120);
    EXPECT_EQ(clock(), "00:00");
    EXPECT_FALSE(car->timer->activeSelf());
    EXPECT_TRUE(car->stop);
    EXPECT_TRUE(
        analytics->has("MiniGame", "LevelCompleted", std::string(car->kSceneName) + " Completed"));
    stepFor(1);
    EXPECT_NEAR(car->winPopUp->child(1)->transform().localScale().x, 0.65f, 1e-3);
}

TEST_F(CarRush, TheBeepSoundsOnlyInTheLastMinutesLastElevenTicks) {
    minMinute = maxMinute = 1;
    build();
    park();
    drive();
    // The first tap took the one minute down to 0: this is the last one.
    // The engine is hushed so that only beeps are counted.
    engineSound().stop();
    const int before = audio->playingCount();
    while (clock() != "00:11") nextTick();
    EXPECT_EQ(audio->playingCount(), before) << "no beep above ten seconds";
    // From 00:11 the texts 00:10 down to 00:00 follow, which makes eleven ticks and one beep for
    // each.
    int ticks = 0;
    while (car->gameStarted) {
        nextTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(audio->playingCount() - before, 11);
}

TEST_F(CarRush, NoBeepWhileMinutesRemainEvenAtTenSeconds) {
    minMinute = maxMinute = 2;
    build();
    park();
    drive();
    // The engine is left running here: it is in both counts and cancels out. On the way to 01:00
    // the clock passes 01:10 to 01:01, where the seconds alone would call for a beep.
    const int before = audio->playingCount();
    while (clock() != "01:00") nextTick();
    EXPECT_EQ(audio->playingCount(), before);
}

TEST_F(CarRush, BatchesComeEveryTwoToFourSecondsNeverTwoInOneLane) {
    minMinute = maxMinute = 5;
    build();
    park();
    drive();
    engine::Handle<Object> lastA = car->carA;
    double since = 0;
    int batches = 0, pairs = 0;
    for (double t = 0; t < 60; t += kFrame) {
        engine.step(kFrame);
        since += kFrame;
        if (car->carA == lastA) continue;
        // A new batch is noticed at the end of a frame, so each limit gets one frame of slack.
        EXPECT_GE(since, 2.0 - kFrame);
        EXPECT_LE(since, 4.0 + kFrame);
        // carB is only set by a batch of two.
        if (car->carB) {
            ++pairs;
            EXPECT_NE(car->carA->transform().position().x, car->carB->transform().position().x);
        }
        lastA = car->carA;
        since = 0;
        ++batches;
    }
    // Even with the longest delay, 60 s / 4 s gives 15 batches; one is allowed for the edges of
    // the window. At least one pair is required below, or the lane check would never have run.
    EXPECT_GE(batches, 14);
    EXPECT_GT(pairs, 0);
}

TEST_F(CarRush, ACrashStopsEveryCarAndTheGameOverPopupGrowsASecondLater) {
    build();
    drive();
    stepFor(4.5);  // the opening batch and at least one more are on the road
    ASSERT_FALSE(car->otherTempCars.empty());
    Object& hit = *car->otherTempCars.front();
    // The car drives into the child's.
    hit.getComponent<tidy::MoveOtherCars>()->carPosition = {0, -3.5f, 0};
    // The mover's own carPosition and the transform are set alike, so both agree on where the car
    // is. At y = -3.5 against -4, two boxes two units tall overlap by 1.5 and are in contact at
    // once.
    hit.transform().setPosition({0, -3.5f, 0});
    car->mainCar->transform().setPosition({0, -4, 0});
    stepFor(0.1);
    EXPECT_FALSE(car->gameStarted);
    for (const auto& other : car->otherTempCars) {
        EXPECT_FALSE(other->getComponent<tidy::MoveOtherCars>()->moveCar);
    }
    if (car->carA) {
        EXPECT_FALSE(car->carA->getComponent<tidy::MoveOtherCars>()->moveCar);
    }
    EXPECT_FALSE(car->bg->getComponent<tidy::BGMoveScript>()->startScroll);
    EXPECT_EQ(car->bg->getComponent<tidy::BGMoveScript>()->scrollSpeed, 0);
    EXPECT_FALSE(engineSound().enabled());
    EXPECT_EQ(platform->vibrations(), 1);

    const std::string failed = std::string(car->kSceneName) + " Failed";
    // With the 0.1 s above this makes 0.9 s since the crash, still too early for the failure
    // report. The next 0.2 s crosses the full second.
    stepFor(0.8);
    EXPECT_EQ(analytics->count("MiniGame", "LevelFailed", failed), 0);
    stepFor(0.2);
    EXPECT_EQ(analytics->count("MiniGame", "LevelFailed", failed), 1);
    stepFor(1);
    EXPECT_NEAR(car->gameoverPopUp->child(1)->transform().localScale().x, 0.8f, 1e-3);
}

TEST_F(CarRush, ACarPastTheBarrierIsGoneAndForgotten) {
    build();
    park();
    drive();
    stepFor(3.5);
    ASSERT_FALSE(car->otherTempCars.empty());
    // A handle turns false when its object is destroyed, so it can be asked about a car that is
    // gone; a plain reference could not.
    engine::Handle<Object> first = car->otherTempCars.front();
    // From y = 8 to the barrier at -9 at 4 units a second.
    stepFor(5);
    EXPECT_FALSE(first);
    for (const auto& c : car->otherTempCars) EXPECT_TRUE(c);
    car->CarCrashed();  // a crash now reaches only the cars still there
}

TEST_F(CarRush, SteeringFollowsTheTiltButFreezesUnderAFingerOnTheInterface) {
    build();
    // Emptied before the first tap, so no crash can end the drive while the steering is measured.
    car->otherCars.clear();  // an empty road
    engine::Input::setAccelerationOverride(Vec3{0, 0, -1});
    drive();
    engine::Input::setAccelerationOverride(Vec3{0.4f, 0, -1});
    stepFor(0.2);
    // Tilt times moveSpeed: 0.4 * 5 = 2. The opposite tilt further down gives -2 once the finger
    // is lifted.
    EXPECT_NEAR(car->dirX, 2.0f, 1e-4);
    EXPECT_GT(car->mainCar->transform().position().x, 0.2f);
    stepFor(3);
    EXPECT_FLOAT_EQ(car->mainCar->transform().position().x, 2.5f) << "kept inside maxX";

    // A finger held on a button: the tilt changes, the steering does not.
    Object& button = engine.scene().create("Button", engine.scene().find("Canvas"));
    button.addComponent<engine::UIRect>(Vec2{200, 200});
    button.addComponent<engine::Image>();
    engine::Input::setAccelerationOverride(Vec3{-0.4f, 0, -1});
    // The finger stays down until release(), so the frames in between run with the button held.
    press(button.getComponent<engine::UIRect>()->screenRect().center);
    stepFor(0.2);
    EXPECT_NEAR(car->dirX, 2.0f, 1e-4);
    release();
    stepFor(0.1);
    EXPECT_NEAR(car->dirX, -2.0f, 1e-4);
}

TEST_F(CarRush, WithSoundOffTheEngineStaysSilentAfterThePopup) {
    // The setting is static and outlives the scene. It is switched off before build() and put back
    // at the end, or later tests would run silent.
    tidy::GameManager::soundState = false;
    build();
    drive();
    EXPECT_EQ(engineSound().volume(), 0);
    tidy::GameManager::soundState = true;
}

TEST_F(CarRush, UnsafeSettingsAreLoggedAndFallBackToADriveThatEnds) {
    spawnPoints = 1;
    minMinute = 0;
    maxMinute = 0;
    // Created before build(), since the complaints about the settings are expected while the road
    // is being set up.
    LogCapture log;
    build();
    EXPECT_TRUE(log.mentions("minMinute"));
    EXPECT_TRUE(log.mentions("spawn points"));
    EXPECT_EQ(clock(), "01:00");
    park();
    drive();
    stepFor(12);  // batches of two would hang with one lane: they come singly
    EXPECT_TRUE(car->gameStarted || car->stop);
}

TEST_F(CarRush, LeavingTurnsTheScreenBackToLandscape) {
    tidy::GameManager::sceneToReturnTo = tidy::SceneTable::kMinigameSelection;
    engine.registry().add(std::string(tidy::SceneTable::name(tidy::SceneTable::kMinigameSelection)),
                          [](engine::Scene&) {});
    engine.registry().add("LoadingScene", [](engine::Scene&) {});
    build();
    car->BackButtonPressed();
    EXPECT_TRUE(car->stop);
    stepFor(3);
    EXPECT_EQ(platform->orientation(), engine::Platform::Orientation::LandscapeLeft);
}

TEST_F(CarRush, BackInTheSecondBeforeThePopupStillLeaves) {
    tidy::GameManager::sceneToReturnTo = tidy::SceneTable::kMinigameSelection;
    const std::string selection(tidy::SceneTable::name(tidy::SceneTable::kMinigameSelection));
    engine.registry().add(selection, [](engine::Scene&) {});
    engine.registry().add("LoadingScene", [](engine::Scene&) {});
    build();
    tap({360, 300});
    stepFor(0.5);
    car->BackButtonPressed();
    // Together with the 0.5 s before Back this passes the second at which the popup would have
    // opened.
    stepFor(0.6);
    EXPECT_FALSE(car->startingPopUp->activeSelf()) << "no popup on the way out";
    // Asks the engine for the scene's name instead of going through car, which disappears along
    // with its scene.
    EXPECT_TRUE(stepUntil([&] { return engine.sceneName() != CarControllerScript::kSceneName; }, 6))
        << "still in the car rush";
}

}  // namespace
