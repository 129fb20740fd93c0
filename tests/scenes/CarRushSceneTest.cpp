// The car rush as laid out: traffic is born above the screen and taken
// below it, in the lanes the child's car can reach; and a drive on a short
// countdown runs to 00:00 and the win popup.
#include <string>

#include "engine/media/ui/Text.h"
#include "minigames/CarControllerScript.h"
#include "minigames/MoveOtherCars.h"
#include "scenes/GameScenes.h"
#include "shell/SceneTable.h"
#include "tests/support/GameTestBase.h"

namespace {

using engine::Object;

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

    std::string clock() { return car->timer->child(1)->getComponent<engine::Text>()->text(); }
};

TEST_F(CarRushScene, TrafficIsBornAboveTheScreenAndTakenBelowItInTheCarsLanes) {
    EXPECT_EQ(platform->orientation(), engine::Platform::Orientation::Portrait);
    const float top = engine::Camera::main()->orthographicSize();
    Object* barrier = find("Barrier");
    ASSERT_NE(barrier, nullptr);
    const float barrierY = barrier->transform().position().y;
    EXPECT_LT(barrierY, -top - 0.85f);  // a whole car off screen first

    ASSERT_EQ(car->instantiatePoint.size(), 3u);
    for (const auto& p : car->instantiatePoint) {
        const engine::Vec3 at = p->transform().position();
        EXPECT_GT(at.y, top + 0.85f);
        EXPECT_GE(at.x, car->minX);
        EXPECT_LE(at.x, car->maxX);
    }
    ASSERT_FALSE(car->otherCars.empty());
    for (const auto& t : car->otherCars) {
        SCOPED_TRACE(t->name());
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
    car->timerSpeed = 0.02f;
    tap({360, 640});
    ASSERT_TRUE(stepUntil([&] { return car->startingPopUp->activeSelf(); }, 2));
    press(screenOf(object("PlayButton")));
    release();
    ASSERT_TRUE(car->gameStarted);
    ASSERT_TRUE(stepUntil([&] { return clock() == "00:00"; }, 5)) << clock();
    EXPECT_FALSE(car->gameStarted);
    ASSERT_TRUE(stepUntil([&] { return car->winPopUp->child(0)->activeSelf(); }, 2));
    EXPECT_FALSE(car->gameoverPopUp->child(0)->activeSelf());
}

TEST_F(CarRushScene, LeavingTurnsTheScreenBackToLandscape) {
    press(screenOf(object("BackButton")));
    release();
    EXPECT_TRUE(stepUntil(
        [&] { return platform->orientation() != engine::Platform::Orientation::Portrait; }, 3));
}

}  // namespace
