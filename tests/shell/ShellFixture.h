#pragma once

#include <string>

#include "scenes/GameScenes.h"
#include "shell/SceneTable.h"
#include "tests/services/LogRecorder.h"
#include "tests/support/GameTestBase.h"
#include "tests/support/PieceScene.h"

// The real loading screen between stand-in scenes (each only what every
// scene is built on), with the scripted SDK answering every load at once.
struct ShellFixture : RecordsLog, GameTestBase {
    void SetUp() override {
        installServices();
        sdk->setAutoFill(true);

        tidy::registerSceneFiles(engine.registry());
        for (int n = 0; n < tidy::SceneTable::kCount; ++n) {
            engine.registry().add(std::string(tidy::SceneTable::name(n)),
                                  pieceSceneBuilder(kBareScene));
        }
        engine.loadSceneNow(std::string(tidy::SceneTable::name(0)));
        engine.step(kFrame);
    }
    void TearDown() override { uninstallServices(); }

    // Asks for the loading screen and steps into its first frame.
    tidy::LoadingScene& enterLoading(int target) {
        tidy::LoadingScene::LoadScene(target);
        engine.stepFrames(2, kFrame);
        EXPECT_EQ(engine.sceneName(), "LoadingScene");
        auto* loading = engine.scene().find("LoadingScene")->getComponent<tidy::LoadingScene>();
        return *loading;
    }
    int interstitialsShown() const {
        return analytics->count("Loading", "Interstitial", "Interstitial Ad Shown");
    }
    // Steps until the loading screen has been left (or a limit passed).
    void stepUntilLeft(double limitSeconds = 5.0) {
        for (double t = 0; t < limitSeconds && engine.sceneName() == "LoadingScene"; t += kFrame) {
            engine.step(kFrame);
        }
    }
};
