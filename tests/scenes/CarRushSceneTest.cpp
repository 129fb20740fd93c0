// The car rush as laid out: traffic is born above the screen and taken
// below it, in the lanes the child's car can reach; a drive on a short
// countdown runs to 00:00 and the win popup; and the scene file's unsafe
// numbers, edited in by hand, fall back to a drive that ends.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/render/AssetPaths.h"
#include "engine/media/ui/Text.h"
#include "engine/scenefile/SceneFiles.h"
#include "minigames/CarControllerScript.h"
#include "minigames/MoveOtherCars.h"
#include "scenes/GameScenes.h"
#include "shell/SceneTable.h"
#include "tests/support/GameTestBase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::Object;

// Loads the car rush and steps one frame, so the tests look at a scene that has already run once.
// The controller sits on the main camera's object; car is a raw pointer into the loaded scene and
// means nothing before the load.
struct CarRushScene : GameTestBase {
    tidy::CarControllerScript* car = nullptr;

    void SetUp() override {
        installServices();
        addPlayModules(true);
        tidy::registerGameScenes(engine.registry());
        engine.loadSceneNow(std::string(tidy::SceneTable::name(tidy::SceneTable::kCarRush)));
        engine.step(kFrame);
        car = engine::Camera::main()->object().getComponent<tidy::CarControllerScript>();
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override { uninstallAll(); }

    // Reads the countdown from the timer's second child. The child is found by its position, so
    // reordering the timer's children in the scene breaks this.
    std::string clock() { return car->timer->child(1)->getComponent<engine::Text>()->text(); }
};

TEST_F(CarRushScene, TrafficIsBornAboveTheScreenAndTakenBelowItInTheCarsLanes) {
    EXPECT_EQ(platform->orientation(), engine::Platform::Orientation::Portrait);
    // The upper edge is taken as top and the lower one as -top, which holds for a camera at height
    // 0. With a top of 5, the barrier must lie below -5.85 and each spawn point above 5.85.
    const float top = engine::Camera::main()->orthographicSize();
    Object* barrier = find("Barrier");
    ASSERT_NE(barrier, nullptr);
    const float barrierY = barrier->transform().position().y;
    EXPECT_LT(barrierY, -top - 0.85f);  // a whole car off screen first

    ASSERT_EQ(car->instantiatePoint.size(), 3u);
    for (const auto& p : car->instantiatePoint) {
        const engine::Vec3 at = p->transform().position();
        EXPECT_GT(at.y, top + 0.85f);
        // Both limits are inclusive, so a spawn point exactly on the edge of the car's reach
        // passes.
        EXPECT_GE(at.x, car->minX);
        EXPECT_LE(at.x, car->maxX);
    }
    ASSERT_FALSE(car->otherCars.empty());
    for (const auto& t : car->otherCars) {
        SCOPED_TRACE(t->name());
        // The listed cars have to be inactive in the scene itself, even after the first frame has
        // run.
        EXPECT_FALSE(t->activeSelf());
        EXPECT_TRUE(t->compareTag(tidy::CarControllerScript::kCarTag));
        auto* mover = t->getComponent<tidy::MoveOtherCars>();
        ASSERT_NE(mover, nullptr);
        // Short of its stop the barrier takes it.
        EXPECT_LT(mover->movePoint->transform().position().y, barrierY - 0.85f);
    }
    EXPECT_GE(car->minMinute, 1);
    EXPECT_LE(car->maxMinute, 2);
}

TEST_F(CarRushScene, AShortCountdownRunsToZeroAndTheWinPopup) {
    // Set before the drive starts, so the whole countdown runs at this speed and fits the limit of
    // the wait below.
    car->timerSpeed = 0.02f;
    tap({360, 640});
    ASSERT_TRUE(stepUntil([&] { return car->startingPopUp->activeSelf(); }, 2));
    press(screenOf(object("PlayButton")));
    release();
    ASSERT_TRUE(car->gameStarted);
    ASSERT_TRUE(stepUntil([&] { return clock() == "00:00"; }, 5)) << clock();
    // The drive must already be over in the step that shows 00:00, as nothing is stepped between
    // the two checks.
    EXPECT_FALSE(car->gameStarted);
    // The win and game over popups are judged by their first child, unlike the starting popup,
    // whose own object is switched on.
    ASSERT_TRUE(stepUntil([&] { return car->winPopUp->child(0)->activeSelf(); }, 2));
    EXPECT_FALSE(car->gameoverPopUp->child(0)->activeSelf());
}

TEST_F(CarRushScene, LeavingTurnsTheScreenBackToLandscape) {
    press(screenOf(object("BackButton")));
    release();
    // The turn may take some frames after the press, so the test steps on until the orientation
    // changes.
    EXPECT_TRUE(stepUntil(
        [&] { return platform->orientation() != engine::Platform::Orientation::Portrait; }, 3));
}

// The real scene file with one line edited, as a designer might.
struct Edit {
    // Text looked for in the scene file, which must match it character for character; the first
    // match is the one replaced.
    const char* line;
    const char* edited;
    // A piece of text that the log has to mention once the edited scene has loaded.
    const char* logged;
};

// Builds an edited copy of the scene in a scratch folder and registers it under the car rush's own
// name, so the shipped file stays untouched.
struct CarRushSceneFile : GameTestBase, ::testing::WithParamInterface<Edit> {
    ScratchDir dir;

    void SetUp() override {
        const std::string scenes = engine::AssetPaths::root() + "/scenes";
        std::string text = ScratchDir::read(scenes + "/car_rush.toml");
        const std::size_t at = text.find(GetParam().line);
        // If the scene file no longer holds the text, setup stops here instead of testing an
        // unedited scene.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(GetParam().line).size(), GetParam().edited);
        // The scene finds its pieces in a folder beside its own file, so that folder has to be
        // copied along.
        std::filesystem::copy(scenes + "/pieces", dir.file("pieces"));
        ScratchDir::write(dir.file("car_rush.toml"), text);
        installServices();
        addPlayModules(true);
        tidy::registerGameScenes(engine.registry());
        // Added after the game's own scenes, because the test loads by this name and must get the
        // edited file. The path is captured by value, as the loader runs after SetUp has returned.
        engine.registry().add(name(), [file = dir.file("car_rush.toml")](engine::Scene& scene) {
            std::vector<engine::SceneError> errors;
            EXPECT_TRUE(engine::SceneFiles::load(scene, file, errors));
        });
    }
    void TearDown() override { uninstallAll(); }
    static std::string name() {
        return std::string(tidy::SceneTable::name(tidy::SceneTable::kCarRush));
    }
};

TEST_P(CarRushSceneFile, UnsafeNumbersAreLoggedAndFallBackToADriveThatEnds) {
    // Has to exist before the load, so that messages from both the loading and the first frame are
    // caught.
    LogCapture log;
    engine.loadSceneNow(name());
    engine.step(kFrame);
    auto* car = engine::Camera::main()->object().getComponent<tidy::CarControllerScript>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(log.mentions(GetParam().logged));
    EXPECT_GE(car->minMinute, 1);
    // Out of the traffic's way, on a short countdown: the drive ends.
    car->minX = car->maxX = 40;
    car->timerSpeed = 0.02f;
    tap({360, 640});
    ASSERT_TRUE(stepUntil([&] { return car->startingPopUp->activeSelf(); }, 2));
    car->DonotShowPopUp();
    EXPECT_TRUE(stepUntil([&] { return car->winPopUp->child(0)->activeSelf(); }, 10));
}

// The first edit asks for a minimum of 0 minutes, which the controller must raise to at least 1.
// The second cuts the three spawn points to one. In both cases the file must still load without
// failing.
INSTANTIATE_TEST_SUITE_P(
    Edits, CarRushSceneFile,
    ::testing::Values(Edit{"minMinute = 1", "minMinute = 0", "minMinute"},
                      Edit{"instantiatePoint = [\"SpawnPoint0\", \"SpawnPoint1\", \"SpawnPoint2\"]",
                           "instantiatePoint = [\"SpawnPoint1\"]", "spawn points"}));

}  // namespace
