#include "shell/ExitPopUp.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/input/Input.h"
#include "engine/media/ui/Button.h"
#include "engine/platform/Platform.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

void ExitPopUp::start() {
    show(false);
}

void ExitPopUp::update() {
    if (!engine::Input::keyDown(engine::Key::Back) &&
        !engine::Input::keyDown(engine::Key::Escape)) {
        return;
    }
    if (isShowing()) {
        NoButton();
    } else if (backKeyMayOpen()) {
        ExitButtonPressed();
    }
}

bool ExitPopUp::isShowing() const {
    const engine::Object* o = ExitPopBg.get();
    return o && o->activeSelf();
}

bool ExitPopUp::backKeyMayOpen() const {
    const GameManager* gm = GameManager::instance.get();
    if ((gm && gm->gamePaused) || engine::Time::timeScale() == 0) return false;
    const engine::Object* o = backKeyButton.get();
    const auto* button = o ? o->getComponent<engine::Button>() : nullptr;
    return button && o->activeInHierarchy() && button->interactable();
}

void ExitPopUp::show(bool on) {
    if (auto* o = ExitPopBg.get()) o->setActive(on);
    if (auto* o = blackTexture.get()) o->setActive(on);
}

void ExitPopUp::playOwnClick() {
    if (auto* src = buttonAudioSource.get()) src->playOneShot(buttonClickSound);
}

void ExitPopUp::ExitButtonPressed() {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
    show(true);
    for (auto& b : arrayOfButtonsToHide) {
        if (auto* o = b.get()) o->setActive(false);
    }
}

void ExitPopUp::YesButton() {
    playOwnClick();
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::QuitedGame,
                                   "Game Quited");
    engine::Platform::current().quit();
}

void ExitPopUp::NoButton() {
    playOwnClick();
    show(false);
    for (auto& b : arrayOfButtonsToHide) {
        if (auto* o = b.get()) o->setActive(true);
    }
}

}  // namespace tidy
