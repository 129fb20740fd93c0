#pragma once

namespace engine {

// What one tween changes. begin() runs when the tween first moves (after its
// delay) and reads the start value then; apply() gets the eased progress.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void begin() {}
    virtual void apply(float progress) = 0;
};

}  // namespace engine
