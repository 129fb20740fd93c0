/*
 * Scales a buffer to a peak level in decibels, then bends and rounds it to 16 bits; toPcm applies
 * limit itself, but normalise is a separate step that belongs before it.
 */
#include "engine/media/audio/synth/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SoftLimiter::normalise(std::vector<float>& samples, std::optional<float> peakDb) {
    if (!peakDb) return;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 1e-9f) return;
    const float gain = std::pow(10.0f, *peakDb / 20.0f) / peak;
    for (float& s : samples) s *= gain;
}

float SoftLimiter::limit(float sample) {
    const float a = std::fabs(sample);
    // The negated test also catches NaN, which fails every comparison and becomes 0 here.
    if (!(a > kKnee)) return std::isnan(sample) ? 0.0f : sample;
    const float room = kCeiling - kKnee;
    // The slope is 1 at the knee, so the curve joins without a corner: 1.0 becomes 0.89 + 0.1 *
    // tanh(1.1), about 0.97.
    const float bent = kKnee + room * std::tanh((a - kKnee) / room);
    return std::copysign(bent, sample);
}

std::vector<std::int16_t> SoftLimiter::toPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float v = std::clamp(limit(samples[i]) * 32767.0f, -32767.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
    }
    return out;
}

}  // namespace engine
