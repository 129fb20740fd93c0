/*
 * Leaves a scene in one coroutine; its parameters are taken by value, so they stay alive across
 * both waits.
 */
#include "shell/FadeOutAndLoad.h"

#include "shell/LoadingScene.h"
#include "shell/ScreenFader.h"

namespace tidy {

engine::Routine FadeOutAndLoad::run(float firstWait, std::int32_t sceneNumber,
                                    std::function<void()> extraSteps) {
    co_await engine::waitSeconds(firstWait);
    // Without a fader the wait is still 0.8 seconds and the scene change goes ahead.
    float fadeWait = 0.8f;
    if (ScreenFader* fader = ScreenFader::instance.get()) {
        fader->FadingDirection = 1;
        fadeWait = fader->FadingSpeed;
    }
    co_await engine::waitRealSeconds(fadeWait);
    if (extraSteps) extraSteps();
    LoadingScene::LoadScene(sceneNumber);
}

}  // namespace tidy
