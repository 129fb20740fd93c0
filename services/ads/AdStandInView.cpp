#include "services/ads/AdStandInView.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace tidy {

void AdStandInView::start() {
    pausedScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
    paused_ = true;
    if (auto* b = closeButton.get()) b->setActive(false);
}

void AdStandInView::onSceneLoaded() {
    // A new scene starts unpaused, and so it goes on once the advert, which
    // still covers it, is closed.
    if (!paused_) return;
    pausedScale_ = 1;
    engine::Time::setTimeScale(0);
}

void AdStandInView::update() {
    if (done_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (auto* track = timeTrack.get()) {
        track->setFillAmount(static_cast<float>(std::min(1.0, elapsed_ / kVideoSeconds)));
    }
    if (elapsed_ >= kCloseAfterSeconds) {
        if (auto* b = closeButton.get()) {
            if (!b->activeSelf()) b->setActive(true);
        }
    }
}

void AdStandInView::close() {
    if (done_) return;
    done_ = true;
    const bool watchedToEnd = watched();
    resumeGame();
    object().scene().destroy(object());
    if (auto report = std::move(closed)) report(watchedToEnd);
}

void AdStandInView::resumeGame() {
    if (!paused_) return;
    paused_ = false;
    // Something else may have changed the scale meanwhile; only undo our pause.
    if (engine::Time::timeScale() == 0) engine::Time::setTimeScale(pausedScale_);
}

void AdStandInView::onDestroy() {
    resumeGame();
    if (!done_ && closed) {
        done_ = true;
        auto report = std::move(closed);
        report(false);
    }
}

}  // namespace tidy
