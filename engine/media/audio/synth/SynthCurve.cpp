/*
 * Evaluates a curve by walking its segments, using up the time each one takes until the moment
 * falls inside one.
 */
#include "engine/media/audio/synth/SynthCurve.h"

#include <cmath>

namespace engine {

float SynthCurve::valueAt(double seconds) const {
    float from = start_;
    for (const Segment& s : segments_) {
        if (seconds < s.seconds) {
            // A ratio needs both ends above zero; otherwise the value jumps straight to the
            // target.
            if (s.seconds <= 0.0f || from <= 0.0f || s.target <= 0.0f) return s.target;
            const double x = seconds / s.seconds;
            // Halfway from 100 to 400 this gives 100 * 4^0.5 = 200, not 250.
            return static_cast<float>(from * std::pow(static_cast<double>(s.target) / from, x));
        }
        seconds -= s.seconds;
        from = s.target;
    }
    return from;
}

SynthCurve SynthCurve::scaled(float factor) const {
    SynthCurve out(start_ * factor);
    for (const Segment& s : segments_) out.glideTo(s.target * factor, s.seconds);
    return out;
}

}  // namespace engine
