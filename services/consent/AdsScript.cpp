/*
 * Runs the consent popup and the banner for a scene. In the main menu, start initialises ads if
 * online, hides the buttons and then either shows them again or schedules the popup; the banner
 * step after that runs in any scene. Opening the popup stops time, and
 * PrivacyPolicyPopUpButtonPressed undoes this, shows the buttons and stores consent as 1. The
 * lists audios and audioVolume run in parallel, so the same index means the same source in both.
 */
#include "services/consent/AdsScript.h"
#include "engine/scenefile/FieldTable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "services/MobAdsNetwork.h"
#include "shell/GameManager.h"
#include "shell/SceneTable.h"
#include "shell/SettingScript.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

void setActive(const engine::Handle<engine::Object>& o, bool on) {
    if (auto* obj = o.get()) obj->setActive(on);
}

}  // namespace

// Sources exempt from silencing, picked by object name; renaming those objects would make the
// popup mute them.
bool AdsScript::keepsPlaying(const engine::AudioSource& source) {
    const std::string& name = source.object().name();
    return name == "BGMusic" || name == SoundManager::kObjectName;
}

void AdsScript::start() {
    if (engine::Engine::instance().sceneName() == SceneTable::name(SceneTable::kMainMenu)) {
        const bool online = engine::Platform::current().reachability() !=
                            engine::Platform::Reachability::NotReachable;
        if (online) {
            // A child cannot give consent: every request stays non-personalised.
            // Each store write goes to disk, so it is written only when it differs.
            if (engine::Prefs::getInt(kConsentSetKey, -1) != 0) {
                engine::Prefs::setInt(kConsentSetKey, 0);
            }
            // Comes after the flag is stored, so that the flag is in place when ads are
            // initialised.
            if (auto* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
            GameManager::mobAdsInitialized = true;
        }
        // Needed even when the buttons are shown again right away, because hiding also records
        // which ones the scene had switched off.
        hideButtons();
        const std::int32_t consent = engine::Prefs::getInt(kConsentKey);
        if (consent == 0) {
            if (GameManager::showPopUp) {
                startRoutine(openByItself());
            } else {
                showButtons();
            }
        } else if (consent == 1) {
            showButtons();
        }
    }
    if (auto* ads = MobAdsNetwork::instance.get()) {
        // mobAdsInitialized is static, so a scene started later while offline still shows the
        // banner if ads were initialised earlier.
        if (!GameManager::mobAdsInitialized) {
            ads->HideBanner();
            GameManager::isBannerHide = true;
        } else {
            ads->loadBanner();
            ads->showBanner();
        }
    } else if (!GameManager::mobAdsInitialized) {
        GameManager::isBannerHide = true;
    }
}

void AdsScript::hideButtons() {
    for (std::size_t i = 0; i < UIButtons.size(); ++i) {
        engine::Object* o = UIButtons[i].get();
        if (!o) continue;
        // The state has to be read before the button is switched off, or every button would be
        // recorded as inactive.
        if (!o->activeSelf()) buttonsWhichAreFalse.push_back(static_cast<std::int32_t>(i));
        o->setActive(false);
    }
}

// Leaves alone the buttons that were inactive when hidden: with four buttons and number 2
// recorded, 0, 1 and 3 come back.
void AdsScript::showButtons() {
    for (std::size_t i = 0; i < UIButtons.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), index) !=
            buttonsWhichAreFalse.end()) {
            continue;
        }
        setActive(UIButtons[i], true);
    }
}

engine::Routine AdsScript::openByItself() {
    // The caller carries on during this second, and the sounds are collected only after it. Time
    // is stopped as the last step, once the wait is over.
    co_await engine::waitSeconds(1.0);
    audios = SettingScript::collectOutputs();
    audioVolume.clear();
    for (auto& h : audios) {
        // Recorded for exempt sources too, which keeps both lists aligned by index.
        audioVolume.push_back(h->volume());
        if (!keepsPlaying(*h)) h->setVolume(0);
    }
    setActive(personalizeObjectPopUp, true);
    setActive(exitPopUp, false);
    engine::Time::setTimeScale(0);
}

void AdsScript::PrivacyPolicyPopUpButtonPressed() {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->okClick);
    setActive(personalizeObjectPopUp, false);
    showButtons();
    setActive(exitPopUp, true);
    // True only for the popup that opened by itself, as only that one saves volumes. Consent must
    // be read here, before it is set to 1 below.
    if (engine::Prefs::getInt(kConsentKey) == 0 && !audioVolume.empty()) {
        // The volumes go back to the very sources they were taken from; a
        // source that came or went meanwhile is left alone.
        const auto before = audios;
        audios = SettingScript::collectOutputs();
        for (std::size_t i = 0; i < before.size() && i < audioVolume.size(); ++i) {
            engine::AudioSource* s = before[i].get();
            if (s && !keepsPlaying(*s)) s->setVolume(audioVolume[i]);
        }
    }
    engine::Prefs::setInt(kConsentKey, 1);
    engine::Time::setTimeScale(1);
}

// Unlike openByItself, this leaves the sound volumes untouched, so closing the popup has none to
// restore.
void AdsScript::PrivacyPolicyButtonPressed() {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
    hideButtons();
    setActive(personalizeObjectPopUp, true);
    engine::Time::setTimeScale(0);
    setActive(exitPopUp, false);
}

// Only the members that are reached by name are listed; the button record and the audio lists are
// filled at run time.
void AdsScript::declareFields(engine::FieldTable<AdsScript>& t) {
    t.field("personalizeObjectPopUp", &AdsScript::personalizeObjectPopUp)
        .field("UIButtons", &AdsScript::UIButtons)
        .field("exitPopUp", &AdsScript::exitPopUp);
    t.method("PrivacyPolicyPopUpButtonPressed", &AdsScript::PrivacyPolicyPopUpButtonPressed)
        .method("PrivacyPolicyButtonPressed", &AdsScript::PrivacyPolicyButtonPressed);
}

}  // namespace tidy
