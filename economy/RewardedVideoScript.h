#pragma once

#include "economy/RewardedRequest.h"

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

class EnableDisableItems;

// Video badges on locked story items: tapping a badge offers a rewarded
// advert, and a watched advert unlocks the item behind it for good. The
// badge's name is its key in the store.
class RewardedVideoScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<RewardedVideoScript>& t);

    std::vector<engine::Handle<engine::Object>> videoAdButton;
    engine::Handle<engine::Object> NoInternetPopUp;
    engine::Handle<engine::Object> RewardedVideoNotAvailablePopUp;
    engine::Handle<engine::Object> videoAdPopUp;
    std::int32_t coinsToAward = 0;
    std::int32_t buttonIndex = 0;

    // For the badge handled last.
    void VideoAdButtonPressed();
    // The badge that was just pressed, found by its name.
    void VideoAdButtonPressed(const engine::Object& pressed);
    void YesPressed();
    void NoPressed();
    void OKButtonPressedForNoInternet();
    void OkButtonPressedForRewardedVideoNotAvailable();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    // The badge's item (its parent button) opened up: interactable and white.
    static void unlockItemOf(engine::Object& badge);

protected:
    void start() override;

private:
    engine::Object* badge() const;
    void closeAndRelock(const engine::Handle<engine::Object>& popup);
    // The HUD lock on the main camera, else the scene's published one.
    static EnableDisableItems* hudLock();

    RewardedRequest rewarded_;
};

}  // namespace tidy
