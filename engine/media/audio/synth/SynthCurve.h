#pragma once

#include <vector>

namespace engine {

// A value that glides from point to point over time, such as a pitch sweep or
// a filter opening. Glides are even in ratio (octaves per second rather than
// hertz per second), which is how the ear hears pitch and brightness change.
class SynthCurve {
public:
    struct Segment {
        float target = 0.0f;
        float seconds = 0.0f;
    };

    SynthCurve() = default;
    explicit SynthCurve(float start) : start_(start) {}

    void glideTo(float target, float seconds) { segments_.push_back({target, seconds}); }

    float start() const { return start_; }
    const std::vector<Segment>& segments() const { return segments_; }
    bool constant() const { return segments_.empty(); }
    // The value reached once every glide is over.
    float end() const { return segments_.empty() ? start_ : segments_.back().target; }
    float valueAt(double seconds) const;
    SynthCurve scaled(float factor) const;

private:
    float start_ = 1.0f;
    std::vector<Segment> segments_;
};

}  // namespace engine
