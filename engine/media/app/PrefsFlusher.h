#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

// Gives the store's pending writes (a full disk, a file held by another
// program) their next chances: a short while after they were refused, then
// less and less often while the disk still says no, and whenever a scene
// is left. The store's end (quitting) is the last chance.
class PrefsFlusher : public EngineModule {
public:
    static constexpr double kFirstRetry = 2;     // seconds of real time
    static constexpr double kLongestRetry = 16;  // between tries, at most

    void endFrame() override;
    void sceneUnloading() override;
    // A frame at the next retry, even while nothing else moves.
    void wake(FrameWake& wake) const override;

private:
    void tryNow();

    double waited_ = 0;
    double interval_ = kFirstRetry;
};

}  // namespace engine
