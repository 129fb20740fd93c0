/*
 * Gives read access to one shared clock state, created on first use; apart from the time scale, it
 * is written elsewhere.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    const State& s = state();
    // Fixed-step code thus gets 0.02 whatever the frame's length.
    return s.inFixedStep ? kFixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
double Time::time() {
    return state().time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    // -2 becomes 0; NaN and infinity become 1.
    state().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}
std::uint64_t Time::frameCount() {
    return state().frameCount;
}

}  // namespace engine
