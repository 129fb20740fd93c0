#pragma once

#include <functional>
#include <string>

namespace tidy {

// What the ad service needs from the game around it. The shell, which sits
// above the ad service, fills it in when it starts; until then a banner
// goes to the top and no store page opens.
struct AdsHost {
    // The scene an advert is shown for: the loading screen's target while
    // it loads.
    static inline std::function<std::string()> sceneShown;
    // The scene whose banner sits at the bottom (the top is its road).
    static inline std::string bottomBannerScene;
    // Opens the store page of `package` behind the scene's grown-ups' gate.
    static inline std::function<void(const std::string& package)> openStorePage;
};

}  // namespace tidy
