#pragma once

#include "economy/RewardedRequest.h"

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

class MinigameRewardTarget;

// The minigames' collect-after-advert offer: checks the network, asks the ad
// service for a rewarded advert and, once it has been watched, tells the
// scene's minigame controller (on the main camera) to pay out.
class RewardedVideoScriptForMinigame : public engine::Component {
public:
    static void declareFields(engine::FieldTable<RewardedVideoScriptForMinigame>& t);

    engine::Handle<engine::Object> NoInternetPopUp;
    engine::Handle<engine::Object> RewardedVideoNotAvailablePopUp;

    void ShowRewardedAd();
    void VideoAdButtonPressed();
    // Close their notice and hand the win popup back to the controller.
    void OKButtonPressedForNoInternet();
    void OkButtonPressedForRewardedVideoNotAvailable();
    void RewardSuccessfull();
    void RewardFailed();

    // The controller that a reward in the active scene goes to: the
    // MinigameRewardTarget on the main camera in one of the four minigame
    // scenes, nullptr anywhere else.
    static MinigameRewardTarget* controller();
    static bool isMinigameScene(std::string_view sceneName);

private:
    void notifyControllerFailed();

    RewardedRequest rewarded_;
};

}  // namespace tidy
