#pragma once

#include "engine/media/app/FrameClock.h"

namespace engine {

// SDL's performance counter; waits for events with SDL_WaitEventTimeout,
// which leaves the event in the queue for the loop to read.
class SdlFrameClock : public FrameClock {
public:
    double now() override;
    void sleep(double seconds, bool orEvent) override;
};

}  // namespace engine
