#include "engine/media/app/SdlFrameClock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

double SdlFrameClock::now() {
    static const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
}

void SdlFrameClock::sleep(double seconds, bool orEvent) {
    if (!(seconds > 0)) return;
    // Whole milliseconds, rounded up: waking a little late finds the timer
    // due, waking early would cost a turn for nothing.
    const int ms = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000.0));
    if (orEvent) {
        SDL_WaitEventTimeout(nullptr, ms);
    } else {
        SDL_Delay(static_cast<Uint32>(ms));
    }
}

}  // namespace engine
