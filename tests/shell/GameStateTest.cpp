/*
 * Checks what outlives a scene and what is replaced with it: advert pacing and the scene to return
 * to sit in static fields of GameManager, while the manager and the fader are created anew by each
 * load. The tests call the shell code directly, step the engine by frames of kFrame and read the
 * result from those statics and from the current scene's name. The last test runs the fade-out
 * routine with game time stopped and started in turn, to tell which of its two waits follows which
 * clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/ScreenFader.h"
#include "tests/shell/ShellFixture.h"

using namespace tidy;

namespace {

using GameState = ShellFixture;
using engine::Platform;

TEST_F(GameState, PacingArmsAnAdvertOnlineAndDisarmsItOffline) {
    struct Case {
        Platform::Reachability reach;
        bool armed;
    };
    const Case cases[] = {
        {Platform::Reachability::LocalNetwork, true},
        {Platform::Reachability::CarrierData, true},
        {Platform::Reachability::NotReachable, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite value shows that the call writes the flag both ways, and not
        // just that it was right already.
        GameManager::showAds = !c.armed;
        platform->setReachability(c.reach);
        GameManager::instance->ShowAdsOnScene();
        EXPECT_EQ(GameManager::showAds, c.armed);
        EXPECT_EQ(GameManager::sceneCounter, 0);
    }
    // With a limit, calls are counted until it is reached.
    GameManager::maxSceneCounter = 2;
    GameManager::showAds = false;
    setOnline(true);
    GameManager::instance->ShowAdsOnScene();
    GameManager::instance->ShowAdsOnScene();
    EXPECT_FALSE(GameManager::showAds);
    EXPECT_EQ(GameManager::sceneCounter, 2);
    // With the limit at 2, the first two calls take the counter to 1 and 2 and leave the flag
    // alone. This third call finds the limit reached, arms the advert and starts again at 0.
    GameManager::instance->ShowAdsOnScene();
    EXPECT_TRUE(GameManager::showAds);
    EXPECT_EQ(GameManager::sceneCounter, 0);
}

TEST_F(GameState, EachSceneBringsItsOwnInstancesAndProcessFieldsStay) {
    GameManager::instance->gamePaused = true;
    GameManager::sceneToReturnTo = 8;
    // Compared as handles: the new scene's objects may reuse the old addresses.
    const auto first = GameManager::instance;
    const auto firstFader = ScreenFader::instance;
    engine.loadSceneNow(std::string(SceneTable::name(8)));
    engine.step(kFrame);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(first) << "the old scene's manager is gone";
    EXPECT_FALSE(firstFader);
    EXPECT_TRUE(ScreenFader::instance);
    EXPECT_FALSE(GameManager::instance->gamePaused);
    EXPECT_EQ(GameManager::sceneToReturnTo, 8);
    EXPECT_FLOAT_EQ(ScreenFader::instance->a, 1.0f) << "every scene starts covered";
}

TEST_F(GameState, SceneTableNamesAndNumbers) {
    EXPECT_EQ(SceneTable::name(0), "1. Main Menu Scene");
    EXPECT_EQ(SceneTable::name(12), "13. Car Rush Minigame Scene");
    // Names count from 1 and indexes from 0, so "13." is index 12, the last one. One step past
    // either end gives an empty name, and an unknown name gives -1.
    EXPECT_EQ(SceneTable::name(13), "");
    EXPECT_EQ(SceneTable::name(-1), "");
    EXPECT_EQ(SceneTable::number("9. Minigame Selection Scene"), 8);
    EXPECT_EQ(SceneTable::number("LoadingScene"), -1);
}

// A controller that leaves its scene the usual way.
class Leaver : public engine::Component {
public:
    bool extraRan = false;
    void leave(float firstWait, int target) {
        // The callback holds a handle and looks it up when it runs, so it does nothing if this
        // component has gone by then.
        const auto self = handleAs<Leaver>();
        startRoutine(FadeOutAndLoad::run(firstWait, target, [self] {
            if (auto* l = self.get()) l->extraRan = true;
        }));
    }
};

TEST_F(GameState, FadeOutAndLoadWaitsGameTimeThenFadesForRealTimeThenLoads) {
    auto& leaver = engine.scene().create("Leaver").addComponent<Leaver>();
    engine.step(kFrame);
    auto* fader = ScreenFader::instance.get();
    fader->FadingDirection = 0;
    leaver.leave(1.8f, 6);

    engine::Time::setTimeScale(0);  // game time stands: the first wait does not end
    engine.stepFor(3.0, kFrame);
    EXPECT_EQ(fader->FadingDirection, 0);
    engine::Time::setTimeScale(1);

    engine.stepFor(1.8 - kFrame, kFrame);
    EXPECT_EQ(fader->FadingDirection, 0) << "one frame short";
    engine.stepFrames(2, kFrame);
    EXPECT_EQ(fader->FadingDirection, 1);

    engine::Time::setTimeScale(0);  // the fade wait is in real time
    // The fade began within the last two frames, so 0.8 s less three frames ends before the wait
    // does. The four frames below pass its end.
    engine.stepFor(0.8 - 3 * kFrame, kFrame);
    EXPECT_FALSE(leaver.extraRan);
    EXPECT_EQ(engine.sceneName(), "1. Main Menu Scene");
    engine.stepFrames(4, kFrame);
    engine::Time::setTimeScale(1);
    EXPECT_EQ(engine.sceneName(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 6);
}

}  // namespace
