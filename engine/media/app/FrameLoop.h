#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Engine;
class FrameClock;

// The windowed frame loop's pacing. Frames come at the display's rate, never
// faster, while anything moves; a still screen is not redrawn, and the loop
// sleeps until input arrives or the next wait ends. A hidden window steps
// nothing, so game time and sounds stand still until it shows again. Game
// time advances by the real time that passed, sleeps included.
class FrameLoop {
public:
    struct Hooks {
        // Hands every waiting event to the game (input, window events).
        std::function<void()> pumpEvents;
        // Whether the window shows; empty: always.
        std::function<bool()> visible;
    };

    // A wait this short keeps frames coming instead of sleeping through it:
    // a typewriter's letters come on the display's beat.
    static constexpr double kShortWait = 0.25;
    // Even a still screen takes a turn this often, so that nothing a
    // component does on its own can stall for good.
    static constexpr double kHeartbeat = 1.0;
    // A hidden window looks for events this often.
    static constexpr double kHiddenPoll = 0.25;
    // A stall while things move must not fling the game forward.
    static constexpr double kLongestFrame = 0.1;

    // `refreshRate` in Hz; 0 or less means unknown and gives 60.
    FrameLoop(Engine& engine, FrameClock& clock, double refreshRate, Hooks hooks);

    // One pass: steps and draws one frame when one is due, else sleeps.
    void turn();

    double period() const { return period_; }
    // Frames stepped so far.
    std::uint64_t frames() const { return frames_; }
    bool live() const { return live_; }

private:
    bool inputWaiting() const;
    void step(double now);

    Engine& engine_;
    FrameClock& clock_;
    Hooks hooks_;
    double period_;
    double lastStep_;
    double nextFrame_;
    double wakeAt_;
    bool live_ = true;
    bool shown_ = true;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
