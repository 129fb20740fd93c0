/*
 * Runs the quit question: the exit button or the back key opens it, and the answer either quits
 * the app or brings the menu back. Whether it is open is not stored separately but read from the
 * panel's active switch, so the drawing and the back key cannot disagree. Missing handles are
 * skipped throughout.
 */
#include "shell/ExitPopUp.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/BackKey.h"
#include "shell/SoundManager.h"

namespace tidy {

void ExitPopUp::start() {
    // The question starts hidden even if the scene has its panel active; the menu buttons are left
    // as they are.
    show(false);
}

void ExitPopUp::update() {
    if (!BackKey::pressed()) return;
    // The open question is checked first, so that one press closes it and cannot also open it
    // again in the same frame.
    if (isShowing()) {
        NoButton();
    } else if (BackKey::mayPress(backKeyButton)) {
        ExitButtonPressed();
    }
}

bool ExitPopUp::isShowing() const {
    const engine::Object* o = ExitPopBg.get();
    // A missing panel counts as closed.
    return o && o->activeSelf();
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
    // Hidden after the panel is up; NoButton walks the same list to bring them back.
    for (auto& b : arrayOfButtonsToHide) {
        if (auto* o = b.get()) o->setActive(false);
    }
}

void ExitPopUp::YesButton() {
    playOwnClick();
    // The event is reported before the quit request, as nothing after that request can be relied
    // on to run.
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::QuitedGame,
                                   "Game Quited");
    engine::Platform::current().quit();
}

void ExitPopUp::NoButton() {
    playOwnClick();
    show(false);
    // Activates every listed button that still exists, whatever its state was before the question.
    for (auto& b : arrayOfButtonsToHide) {
        if (auto* o = b.get()) o->setActive(true);
    }
}

void ExitPopUp::declareFields(engine::FieldTable<ExitPopUp>& t) {
    t.field("ExitPopBg", &ExitPopUp::ExitPopBg)
        .field("blackTexture", &ExitPopUp::blackTexture)
        .field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide)
        .field("pp_Page", &ExitPopUp::pp_Page)
        .field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
        .field("buttonClickSound", &ExitPopUp::buttonClickSound)
        .field("backKeyButton", &ExitPopUp::backKeyButton);
    t.method("ExitButtonPressed", &ExitPopUp::ExitButtonPressed)
        .method("YesButton", &ExitPopUp::YesButton)
        .method("NoButton", &ExitPopUp::NoButton);
}

}  // namespace tidy
