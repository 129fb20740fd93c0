#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/media/ui/Image.h"
#include "services/ads/AdTypes.h"

namespace tidy {

// The desktop stand-in of a full-screen advert while it is on the screen.
// The game underneath is paused, as on a phone where the advert covers the
// app; the close button comes after a short real-time wait, and a rewarded
// video counts as watched once its time track is full.
class AdStandInView : public engine::Component {
public:
    static constexpr double kCloseAfterSeconds = 2.0;
    static constexpr double kVideoSeconds = 5.0;

    AdFormat format = AdFormat::Interstitial;
    engine::Handle<engine::Object> closeButton;
    engine::Handle<engine::Image> timeTrack;
    std::function<void(bool watchedToEnd)> closed;

    void close();
    bool watched() const { return format != AdFormat::Rewarded || elapsed_ >= kVideoSeconds; }
    // The time track runs until the advert is closed.
    bool animating() const override { return !done_; }

protected:
    void start() override;
    void onSceneLoaded() override;
    void update() override;
    void onDestroy() override;

private:
    void resumeGame();

    double elapsed_ = 0;
    float pausedScale_ = 1;
    bool paused_ = false;
    bool done_ = false;
};

}  // namespace tidy
