/*
 * Publishes the scene's GameManager through a static handle and keeps the advert pacing counter,
 * which, being static, goes on counting across scenes.
 */
#include "shell/GameManager.h"

#include "engine/platform/Platform.h"

namespace tidy {

void GameManager::start() {
    instance = handleAs<GameManager>();
}

void GameManager::ShowAdsOnScene() {
    // With maxSceneCounter 2, calls find the counter at 0, 1 and 2, and the third one checks the
    // network and starts over. With 0, every call does.
    if (sceneCounter == maxSceneCounter) {
        showAds = engine::Platform::current().reachability() !=
                  engine::Platform::Reachability::NotReachable;
        sceneCounter = 0;
    } else {
        ++sceneCounter;
    }
}

void GameManager::resetProcessState() {
    // The values here must match the initialisers in the header.
    instance.reset();
    sceneToReturnTo = 0;
    sceneCounter = 0;
    maxSceneCounter = 0;
    mainSceneToReturnTo = 0;
    gameSpeed = 0.5f;
    soundValue = 1.0f;
    musicValue = 1.0f;
    showAds = false;
    showAdsOnHome = false;
    rateUsActive = false;
    animationComplete = false;
    mobAdsInitialized = false;
    showBanner = false;
    showPopUp = true;
    isBannerHide = false;
    enableTouchCondition = true;
    musicState = true;
    soundState = true;
    disableVibration = false;
    miniGameComplete = false;
    cameFromMainMenuScene = false;
    cameFromSelectionScene = false;
    currentSceneToReturnTo.clear();
}

}  // namespace tidy
