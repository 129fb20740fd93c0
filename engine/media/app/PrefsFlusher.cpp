/*
 * Retries the store's refused writes at frame ends and scene changes, with waited_ and interval_
 * keeping a delay that goes 2, 4, 8, 16 seconds and returns to 2 after a success.
 */
#include "engine/media/app/PrefsFlusher.h"

#include <algorithm>

#include "engine/core/FrameWake.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"

namespace engine {

void PrefsFlusher::endFrame() {
    if (!Prefs::store().hasPending()) {
        waited_ = 0;
        interval_ = kFirstRetry;
        return;
    }
    waited_ += Time::unscaledDeltaTime();
    // The margin keeps rounding in the summed frame times from putting a due try off by another
    // frame.
    if (waited_ + 1e-6 >= interval_) tryNow();
}

void PrefsFlusher::wake(FrameWake& wake) const {
    if (Prefs::store().hasPending()) wake.in(interval_ - waited_);
}

void PrefsFlusher::sceneUnloading() {
    if (Prefs::store().hasPending()) tryNow();
}

void PrefsFlusher::tryNow() {
    waited_ = 0;
    if (Prefs::store().flush()) {
        interval_ = kFirstRetry;
    } else {
        interval_ = std::min(interval_ * 2, kLongestRetry);
    }
}

}  // namespace engine
