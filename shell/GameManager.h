#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace tidy {

// The game's state. Static fields last for the whole run and keep their
// value across scene changes; the rest belong to the current scene's
// component, which publishes itself in `instance` when its scene starts.
class GameManager : public engine::Component {
public:
    static inline engine::Handle<GameManager> instance;

    std::int32_t activeScene = 0;
    // A modal panel has paused the game; touch handlers ignore input meanwhile.
    bool gamePaused = false;

    static inline std::int32_t sceneToReturnTo = 0;
    static inline std::int32_t sceneCounter = 0;
    static inline std::int32_t maxSceneCounter = 0;
    static inline std::int32_t mainSceneToReturnTo = 0;
    static inline float gameSpeed = 0.5f;
    static inline float soundValue = 1.0f;
    static inline float musicValue = 1.0f;
    static inline bool showAds = false;
    static inline bool showAdsOnHome = false;
    static inline bool rateUsActive = false;
    static inline bool animationComplete = false;
    static inline bool mobAdsInitialized = false;
    static inline bool showBanner = false;
    static inline bool showPopUp = true;
    static inline bool isBannerHide = false;
    static inline bool enableTouchCondition = true;
    static inline bool musicState = true;
    static inline bool soundState = true;
    static inline bool disableVibration = false;
    static inline bool miniGameComplete = false;
    static inline bool cameFromMainMenuScene = false;
    static inline bool cameFromSelectionScene = false;
    static inline std::string currentSceneToReturnTo;

    // The interstitial pacing step: arms an advert for the next loading
    // screen when the device is online, disarms it when offline.
    void ShowAdsOnScene();

    // Puts every process-wide field back to its first value. A run never
    // does this; tests that stand for separate runs do.
    static void resetProcessState();

protected:
    void start() override;
};

}  // namespace tidy
