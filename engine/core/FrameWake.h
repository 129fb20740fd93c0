#pragma once

#include <algorithm>
#include <limits>

namespace engine {

// When the frame loop has to run the next frame: at once, because something
// moves, or once `seconds` of real time have passed and a wait ends. With
// neither, only input wakes the game.
struct FrameWake {
    bool now = false;
    double seconds = std::numeric_limits<double>::infinity();

    void atOnce() { now = true; }
    void in(double realSeconds) { seconds = std::min(seconds, std::max(0.0, realSeconds)); }
    // A wait in game time never ends while the time scale is 0.
    void inGameSeconds(double gameSeconds, float timeScale) {
        if (timeScale > 0) in(gameSeconds / timeScale);
    }
    void merge(const FrameWake& other) {
        now = now || other.now;
        seconds = std::min(seconds, other.seconds);
    }
};

}  // namespace engine
