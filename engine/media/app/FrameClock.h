#pragma once

namespace engine {

// The frame loop's view of time and of waiting events: SDL's in the game,
// a fake one in tests, so that pacing is checked without sleeping.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds on a steady clock.
    virtual double now() = 0;
    // Sleeps for `seconds`; with `orEvent`, an arriving event ends it early.
    virtual void sleep(double seconds, bool orEvent) = 0;
};

}  // namespace engine
