/*
 * Unlocks items in return for a watched advert. Each badge in videoAdButton is a child of the item
 * it guards, and its name is the item's key in the store. A press locks the HUD and opens the
 * offer, and accepting sends a request through rewarded_, whose answer gives the reward, shows the
 * not-available popup or leaves the offer open. buttonIndex carries the chosen badge from the
 * press to that answer.
 */
#include "economy/RewardedVideoScript.h"

#include "economy/ItemUnlockingScript.h"
#include "engine/core/Color.h"
#include "engine/media/render/Camera.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scenefile/FieldTable.h"
#include "engine/store/Prefs.h"
#include "services/MobAdsNetwork.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/EnableDisableItems.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

// An unset handle is ignored, so a popup missing from the scene does not stop the steps around it.
void setActive(const engine::Handle<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void RewardedVideoScript::start() {
    // A badge whose video was watched goes, and its item is the child's; the
    // item under any other badge is greyed and shut until then.
    for (const auto& b : videoAdButton) {
        engine::Object* badge = b.get();
        if (!badge) continue;
        // The 1 is what RewardSuccessfull() stores under the badge's name.
        if (engine::Prefs::getInt(badge->name()) == 1) {
            badge->setActive(false);
            unlockItemOf(*badge);
        } else if (engine::Object* item = badge->parent()) {
            ItemUnlockingScript::setItemUnlocked(*item, false);
        }
    }
}

// A badge without a parent has no item, and nothing happens. With a button the white goes to its
// target image, otherwise to the item's own Image.
void RewardedVideoScript::unlockItemOf(engine::Object& badge) {
    engine::Object* item = badge.parent();
    if (!item) return;
    auto* button = item->getComponent<engine::Button>();
    if (button) button->setInteractable(true);
    engine::Image* image = button ? button->targetImage() : item->getComponent<engine::Image>();
    if (image) image->setColor(engine::Color::white());
}

// A lock component on the main camera is preferred; the shared instance serves when there is no
// camera or the camera has none. The result can be null, so callers test it.
EnableDisableItems* RewardedVideoScript::hudLock() {
    if (engine::Camera* camera = engine::Camera::main()) {
        if (auto* hud = camera->object().getComponent<EnableDisableItems>()) return hud;
    }
    return EnableDisableItems::instance.get();
}

// Null for an index outside the list and for an empty slot alike.
engine::Object* RewardedVideoScript::badge() const {
    if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= videoAdButton.size()) {
        return nullptr;
    }
    return videoAdButton[static_cast<std::size_t>(buttonIndex)].get();
}

// The HUD lock taken here is held across the whole offer, through any popup that replaces it,
// until a reward or a closing button releases it.
void RewardedVideoScript::VideoAdButtonPressed() {
    if (SoundManager* sm = SoundManager::instance.get()) {
        if (auto* effect = sm->effectSource.get()) effect->playOneShot(sm->buttonClick);
    }
    if (EnableDisableItems* hud = hudLock()) hud->DisableInteractiveItems();
    setActive(videoAdPopUp, true);
}

// The first badge with the pressed object's name is chosen. If none matches, buttonIndex keeps its
// earlier value and the offer opens for that badge.
void RewardedVideoScript::VideoAdButtonPressed(const engine::Object& pressed) {
    for (std::size_t i = 0; i < videoAdButton.size(); ++i) {
        if (videoAdButton[i] && videoAdButton[i]->name() == pressed.name()) {
            buttonIndex = static_cast<std::int32_t>(i);
            break;
        }
    }
    VideoAdButtonPressed();
}

void RewardedVideoScript::YesPressed() {
    ShowRewardedAd();
}

// With no network nothing is asked for. The offer gives way to the no-internet popup, and the HUD
// stays locked until that one is closed.
void RewardedVideoScript::ShowRewardedAd() {
    if (engine::Platform::current().reachability() ==
        engine::Platform::Reachability::NotReachable) {
        setActive(videoAdPopUp, false);
        setActive(NoInternetPopUp, true);
        return;
    }
    engine::Log::info("Rewarded Video Shown");
    AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay,
                                      analyticsAdsEvents::RewardedAdShown, " Rewarded Ad Shown");
    auto self = handleAs<RewardedVideoScript>();
    // The callbacks hold a handle instead of this, because an answer can come after the component
    // is gone. One can also come before ask() returns, as when the run has no ad service.
    rewarded_.ask(
        [self] {
            if (auto* s = self.get()) s->RewardSuccessfull();
        },
        [self] {
            if (auto* s = self.get()) s->RewardFailed();
        },
        [self] {
            // Closed before the end: the offer stays open to try again or
            // decline.
            engine::Log::info("Rewarded Video Closed Early");
            if (auto* s = self.get()) setActive(s->videoAdPopUp, true);
        });
}

// If buttonIndex finds no badge, nothing is stored or unlocked, but the popup still closes and the
// HUD is still released.
void RewardedVideoScript::RewardSuccessfull() {
    engine::Log::info("Rewarded Video Successfull");
    setActive(videoAdPopUp, false);
    AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::RewardGiven,
                                      " Rewarded Given");
    if (engine::Object* b = badge()) {
        // The advert was watched: the item stays unlocked whatever the disk
        // says, and the store writes it as soon as it can.
        if (!engine::Prefs::setIntDeferred(b->name(), 1)) {
            engine::Log::error("Rewarded video: the unlocked item " + b->name() +
                               " is kept until it can be stored");
        }
        b->setActive(false);
        unlockItemOf(*b);
    }
    if (EnableDisableItems* hud = EnableDisableItems::instance.get()) hud->EnableInteractiveItems();
}

// The HUD is not released here: the not-available popup takes the offer's place, and its OK button
// does that through closeAndRelock().
void RewardedVideoScript::RewardFailed() {
    engine::Log::info("Rewarded Video Failed");
    AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay,
                                      analyticsAdsEvents::RewardedAdFailed, " Rewarded Ad Failed");
    setActive(videoAdPopUp, false);
    setActive(RewardedVideoNotAvailablePopUp, true);
}

// Shared by the three ways of closing without a reward. The popup's active state shows whether the
// close still counts, so it is tested before anything changes.
void RewardedVideoScript::closeAndRelock(const engine::Handle<engine::Object>& popup) {
    // A second tap on a popup already closed must not unlock the HUD again.
    if (!popup || !popup->activeSelf()) return;
    popup->setActive(false);
    if (EnableDisableItems* hud = hudLock()) hud->EnableInteractiveItems();
    // No reward was given on this path, so the badge is shown again over its item.
    if (engine::Object* b = badge()) b->setActive(true);
}

// Take Yes, then No, then a late success: drop() has marked the request answered, so
// RewardSuccessfull() is not called and the badge stays. The drop happens even if the popup is
// already closed.
void RewardedVideoScript::NoPressed() {
    // Declining ends the request: an advert answer arriving later unlocks
    // nothing behind a closed popup.
    rewarded_.drop();
    closeAndRelock(videoAdPopUp);
}

void RewardedVideoScript::OKButtonPressedForNoInternet() {
    closeAndRelock(NoInternetPopUp);
}

void RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable() {
    closeAndRelock(RewardedVideoNotAvailablePopUp);
}

// buttonIndex is left out, as it is set by a press while the game runs.
void RewardedVideoScript::declareFields(engine::FieldTable<RewardedVideoScript>& t) {
    t.field("videoAdButton", &RewardedVideoScript::videoAdButton)
        .field("NoInternetPopUp", &RewardedVideoScript::NoInternetPopUp)
        .field("RewardedVideoNotAvailablePopUp",
               &RewardedVideoScript::RewardedVideoNotAvailablePopUp)
        .field("videoAdPopUp", &RewardedVideoScript::videoAdPopUp)
        .field("coinsToAward", &RewardedVideoScript::coinsToAward);
    using Pressed = void (RewardedVideoScript::*)(const engine::Object&);
    // The cast selects the overload that receives the pressed badge; the one without arguments
    // would not know which badge was tapped.
    t.method("VideoAdButtonPressed",
             static_cast<Pressed>(&RewardedVideoScript::VideoAdButtonPressed))
        .method("YesPressed", &RewardedVideoScript::YesPressed)
        .method("NoPressed", &RewardedVideoScript::NoPressed)
        .method("OKButtonPressedForNoInternet", &RewardedVideoScript::OKButtonPressedForNoInternet)
        .method("OkButtonPressedForRewardedVideoNotAvailable",
                &RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable);
}

}  // namespace tidy
