#pragma once

#include <functional>

#include "services/ads/AdTypes.h"

namespace tidy {

// How the desktop stand-in puts its adverts on the screen. Main thread only.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Covers the game with a full-screen advert until the child closes it;
    // `closed` gets whether a rewarded advert was watched to its end.
    virtual void showFullScreen(AdFormat format, std::function<void(bool watchedToEnd)> closed) = 0;
    virtual void setBanner(bool visible, AdPosition position) = 0;
};

}  // namespace tidy
