/*
 * Runs one rewarded-advert offer in a minigame scene: a reachability check, then a request through
 * rewarded_, then one of three callbacks. A watched advert ends in the controller's RewardShown.
 * An abandoned one ends at once in its RewardFailed, while a missing network or a failed advert
 * first shows a notice and gets there when the player closes it. The controller is looked up
 * afresh at each outcome, so no pointer to it is kept between them.
 */
#include "economy/RewardedVideoScriptForMinigame.h"

#include <string>

#include "economy/MinigameRewardTarget.h"
#include "engine/core/Engine.h"
#include "engine/media/render/Camera.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scenefile/FieldTable.h"
#include "services/MobAdsNetwork.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

std::string sceneName() {
    // Without an engine the name is empty; asking instance() for it then would abort the program.
    return engine::Engine::exists() ? engine::Engine::instance().sceneName() : std::string();
}

void setActive(const engine::Handle<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

bool RewardedVideoScriptForMinigame::isMinigameScene(std::string_view name) {
    // The minigames close the scene table.
    const std::int32_t n = SceneTable::number(name);
    // Both ends count, so the minigames must keep consecutive numbers: a scene put between the two
    // is taken for a minigame, one put after kCarRush is not.
    return n >= SceneTable::kBallLabyrinth && n <= SceneTable::kCarRush;
}

// Walks the main camera's components and takes the first that also implements
// MinigameRewardTarget. Callers must test the result, since a missing camera or a camera without
// such a component gives nullptr too.
MinigameRewardTarget* RewardedVideoScriptForMinigame::controller() {
    if (!isMinigameScene(sceneName())) return nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    for (const auto& c : camera->object().components()) {
        if (auto* target = dynamic_cast<MinigameRewardTarget*>(c.get())) return target;
    }
    return nullptr;
}

void RewardedVideoScriptForMinigame::VideoAdButtonPressed() {
    ShowRewardedAd();
}

void RewardedVideoScriptForMinigame::ShowRewardedAd() {
    // Without a network no advert is requested, and the controller hears nothing until
    // OKButtonPressedForNoInternet closes the notice.
    if (engine::Platform::current().reachability() ==
        engine::Platform::Reachability::NotReachable) {
        setActive(NoInternetPopUp, true);
        return;
    }
    engine::Log::info("Rewarded Video Shown");
    AnalyticsReporter::EventReportAds(analyticsScenes::MiniGame,
                                      analyticsAdsEvents::RewardedAdShown,
                                      sceneName() + " Rewarded Ad Shown");
    // An answer may arrive after this component is gone, so the callbacks hold a handle and test
    // it when they run; a captured this could dangle.
    auto self = handleAs<RewardedVideoScriptForMinigame>();
    rewarded_.ask(
        [self] {
            if (auto* s = self.get()) s->RewardSuccessfull();
        },
        [self] {
            if (auto* s = self.get()) s->RewardFailed();
        },
        [self] {
            // Closed before the end: nothing to tell the child, the win popup
            // simply comes back with its choices.
            engine::Log::info("Rewarded Video Closed Early");
            if (auto* s = self.get()) s->notifyControllerFailed();
        });
}

void RewardedVideoScriptForMinigame::RewardSuccessfull() {
    engine::Log::info("Rewarded Video Successfull");
    AnalyticsReporter::EventReportAds(analyticsScenes::MiniGame, analyticsAdsEvents::RewardGiven,
                                      sceneName() + " Reward Given");
    if (MinigameRewardTarget* target = controller()) target->RewardShown();
}

// Leaves the controller waiting: it is told only when the player closes the notice, in
// OkButtonPressedForRewardedVideoNotAvailable.
void RewardedVideoScriptForMinigame::RewardFailed() {
    engine::Log::info("Rewarded Video Failed");
    AnalyticsReporter::EventReportAds(analyticsScenes::MiniGame,
                                      analyticsAdsEvents::RewardedAdFailed,
                                      sceneName() + " Rewarded Ad Failed");
    setActive(RewardedVideoNotAvailablePopUp, true);
}

void RewardedVideoScriptForMinigame::OKButtonPressedForNoInternet() {
    // Only a press on an open notice counts. A second press finds it hidden and returns, so the
    // controller is not notified twice.
    if (!NoInternetPopUp || !NoInternetPopUp->activeSelf()) return;
    setActive(NoInternetPopUp, false);
    notifyControllerFailed();
}

void RewardedVideoScriptForMinigame::OkButtonPressedForRewardedVideoNotAvailable() {
    if (!RewardedVideoNotAvailablePopUp || !RewardedVideoNotAvailablePopUp->activeSelf()) return;
    setActive(RewardedVideoNotAvailablePopUp, false);
    notifyControllerFailed();
}

void RewardedVideoScriptForMinigame::notifyControllerFailed() {
    // Without this the child would be left with no popup and a locked HUD.
    if (MinigameRewardTarget* target = controller()) target->RewardFailed();
}

void RewardedVideoScriptForMinigame::declareFields(
    engine::FieldTable<RewardedVideoScriptForMinigame>& t) {
    t.field("NoInternetPopUp", &RewardedVideoScriptForMinigame::NoInternetPopUp)
        .field("RewardedVideoNotAvailablePopUp",
               &RewardedVideoScriptForMinigame::RewardedVideoNotAvailablePopUp);
    t.method("OKButtonPressedForNoInternet",
             &RewardedVideoScriptForMinigame::OKButtonPressedForNoInternet)
        .method("OkButtonPressedForRewardedVideoNotAvailable",
                &RewardedVideoScriptForMinigame::OkButtonPressedForRewardedVideoNotAvailable);
}

}  // namespace tidy
