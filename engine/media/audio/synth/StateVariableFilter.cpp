/*
 * Turns a cutoff into the coefficients that process() uses, leaving the running state ic1_ and
 * ic2_ alone so the cutoff can change in mid-sound.
 */
#include "engine/media/audio/synth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

StateVariableFilter::StateVariableFilter(FilterMode mode, int sampleRate, float resonance)
    : mode_(mode), sampleRate_(static_cast<float>(sampleRate)), k_(1.0f / resonance) {
    setCutoff(1000.0f);
}

void StateVariableFilter::setCutoff(float hz) {
    // The tangent below grows without bound towards half the sample rate; at 48000 the cutoff
    // stops at 21600.
    const float fc = std::clamp(hz, 10.0f, 0.45f * sampleRate_);
    const float g = std::tan(static_cast<float>(M_PI) * fc / sampleRate_);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace engine
