#pragma once

#include <cmath>
#include <cstdint>

#include "engine/media/audio/synth/NoiseSource.h"
#include "engine/media/audio/synth/VoiceRecipe.h"

namespace engine {

// One waveform generator. Every wave starts at zero so a sound never begins
// with a jump, and the bright waves are tamed: the square is a softly
// saturated sine and the saw is band-limited.
class Oscillator {
public:
    static constexpr int kTableSize = 4096;

    Oscillator(Waveform wave, std::uint32_t seed);

    // The next sample, from -1 to 1, advancing the phase by `cycles` (the
    // frequency divided by the sample rate; noise ignores it).
    float next(double cycles) {
        if (wave_ == Waveform::Noise) return noise_.next();
        const double dt = cycles < 0.5 ? cycles : 0.5;
        const double p = phase_;
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        switch (wave_) {
            case Waveform::Sine:
            case Waveform::Square:
                return lookup(table_, p);
            case Waveform::Triangle: {
                double q = p + 0.25;
                if (q >= 1.0) q -= 1.0;
                return static_cast<float>(1.0 - 4.0 * std::fabs(q - 0.5));
            }
            case Waveform::Saw: {
                // Phase 0.5 reads as zero; the jump sits at phase 0.
                return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, dt));
            }
            case Waveform::Noise:
                break;
        }
        return 0.0f;
    }

private:
    static float lookup(const float* t, double phase) {
        const double x = phase * kTableSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return t[i] + (t[i + 1] - t[i]) * f;
    }
    // Smooths the saw's jump over one sample so its overtones do not fold back.
    static double polyBlep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    Waveform wave_;
    const float* table_ = nullptr;  // for the table-driven waves
    double phase_ = 0.0;
    NoiseSource noise_;
};

}  // namespace engine
