#pragma once

#include <cstdint>

namespace engine {

// The engine's clock, read by everything that is timed. Game time is real
// time times the time scale, so a scale of 0 freezes it. Nothing in the game
// reads the system clock.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // physics at 50 Hz

    // Game-time length of the current frame (the fixed step inside fixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    // Game time since start.
    static double time();
    // Real time since start.
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();

private:
    friend class Engine;
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        float timeScale = 1;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
};

}  // namespace engine
