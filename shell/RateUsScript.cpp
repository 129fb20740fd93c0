/*
 * Counts down over scene starts and then asks for a rating in a popup that holds the game still.
 * start() leads, at once or after a delay, to ShowRateUsPopUp(), which pauses the game, the HUD
 * and the sounds before the popup appears. Both buttons set time running again and then go through
 * HideRateUs(), which undoes the rest. The countdown is static, so it carries on from scene to
 * scene.
 */
#include "shell/RateUsScript.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/ui/Image.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/EnableDisableItems.h"
#include "shell/GameManager.h"
#include "shell/ParentalGate.h"
#include "shell/ParentalGateStoreLink.h"
#include "shell/SettingScript.h"

namespace tidy {

void RateUsScript::start() {
    instance = handleAs<RateUsScript>();
    if (!isCounterBased) return;
    // From 4, four counting starts bring this to 0 and the fifth asks. It then stays at 0 until
    // the later button resets it, so a prompt skipped for want of a network is tried again at the
    // next counting start.
    if (iterationCounter != 0) {
        --iterationCounter;
        return;
    }
    if (waitForFewMoments) {
        const auto self = handleAs<RateUsScript>();
        invoke("ShowRateUsPopUp", 1.55f, [self] {
            if (RateUsScript* s = self.get()) s->ShowRateUsPopUp();
        });
    } else {
        ShowRateUsPopUp();
    }
}

void RateUsScript::ShowRateUsPopUp() {
    if (engine::Prefs::getInt(kRatedKey) != 0) return;
    if (engine::Platform::current().reachability() ==
        engine::Platform::Reachability::NotReachable) {
        return;
    }
    engine::Image* veil = blackTexture.get();
    if (veil) veil->setRaycastTarget(true);
    if (GameManager* gm = GameManager::instance.get()) gm->gamePaused = true;
    if (auto* hud = EnableDisableItems::instance.get()) hud->DisableInteractiveItems();
    audios = SettingScript::collectOutputs();
    SettingScript::pauseOutputs(audios, true);
    // Time stops in this callback, after the veil has faded in, and the handle is checked again
    // because the component may be gone by then.
    const auto self = handleAs<RateUsScript>();
    auto shown = [self] {
        RateUsScript* s = self.get();
        if (!s) return;
        if (auto* p = s->rateUsPopUp.get()) p->setActive(true);
        engine::Time::setTimeScale(0);
    };
    if (veil) {
        engine::MediaTweens::color(*veil, engine::Color(1, 1, 1, 0.5f), 0.5f).onComplete(shown);
    } else {
        shown();
    }
}

// Leaves the time scale alone: both buttons set it to 1 before they call this.
void RateUsScript::HideRateUs() {
    if (engine::Image* veil = blackTexture.get()) {
        veil->setRaycastTarget(false);
        engine::MediaTweens::color(*veil, engine::Color(1, 1, 1, 0), 0.5f);
    }
    if (auto* p = rateUsPopUp.get()) p->setActive(false);
    audios = SettingScript::collectOutputs();
    SettingScript::pauseOutputs(audios, false);
    if (auto* hud = EnableDisableItems::instance.get()) hud->EnableInteractiveItems();
    if (GameManager* gm = GameManager::instance.get()) gm->gamePaused = false;
}

void RateUsScript::RateUsButton() {
    engine::Time::setTimeScale(1);
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::RateUs,
                                   "RateUs Button Clicked From PopUp");
    HideRateUs();
    // The store page opens only once a grown-up has answered the gate, and
    // only that answer switches the prompt off: a child who taps Rate and
    // closes the gate has rated nothing.
    if (ParentalGate* gate = parentalGate.get()) {
        gate->Open([] {
            engine::Prefs::setInt(kRatedKey, 1);
            ParentalGateStoreLink::open();
        });
    }
}

void RateUsScript::WillRateUsLaterButton() {
    engine::Time::setTimeScale(1);
    // With 4 here, the next four counting starts pass quietly and the fifth asks again.
    iterationCounter = afterHowMuchIteration;
    HideRateUs();
}

void RateUsScript::declareFields(engine::FieldTable<RateUsScript>& t) {
    t.field("blackTexture", &RateUsScript::blackTexture)
        .field("rateUsPopUp", &RateUsScript::rateUsPopUp)
        .field("isCounterBased", &RateUsScript::isCounterBased)
        .field("parentalGate", &RateUsScript::parentalGate);
    t.method("RateUsButton", &RateUsScript::RateUsButton)
        .method("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton);
}

}  // namespace tidy
