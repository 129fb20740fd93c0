#pragma once

#include "engine/core/Component.h"
#include "services/ads/AdTypes.h"

namespace tidy {

// Keeps the stand-in's banner strip on the top or bottom edge of the screen
// as it is now: a scene played in portrait turns the screen under a banner
// that was placed in landscape.
class AdBannerEdge : public engine::Component {
public:
    static constexpr float kInset = 40;  // half the strip's height

    void place(AdPosition position);

protected:
    void onSceneLoaded() override;

private:
    AdPosition position_ = AdPosition::Bottom;
};

}  // namespace tidy
