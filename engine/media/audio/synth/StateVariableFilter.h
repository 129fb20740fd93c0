#pragma once

#include "engine/media/audio/synth/VoiceRecipe.h"

namespace engine {

// A two-pole state-variable filter (trapezoidal form), stable however fast its
// cutoff moves. The band-pass is scaled to unity gain at its centre so that
// raising the resonance narrows it without making it louder.
class StateVariableFilter {
public:
    StateVariableFilter(FilterMode mode, int sampleRate, float resonance);

    void setCutoff(float hz);
    float process(float in) {
        if (mode_ == FilterMode::None) return in;
        const float v3 = in - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (mode_) {
            case FilterMode::LowPass:
                return v2;
            case FilterMode::HighPass:
                return in - k_ * v1 - v2;
            case FilterMode::BandPass:
                return k_ * v1;
            case FilterMode::None:
                break;
        }
        return in;
    }

private:
    FilterMode mode_;
    float sampleRate_;
    float k_;
    float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace engine
