#pragma once

#include <cstddef>

#include "engine/media/audio/synth/VoiceRecipe.h"

namespace engine {

// Loudness over one note: a straight rise, curved falls that reach zero
// smoothly. Very short attacks and releases are lengthened to a few
// milliseconds, the least that avoids an audible click.
class AdsrEnvelope {
public:
    AdsrEnvelope(const Envelope& shape, double gateSeconds, int sampleRate);

    float next() {
        const std::size_t n = n_++;
        float level = 0.0f;
        if (n < gate_) {
            if (n < attack_) {
                level = static_cast<float>(n) * perAttack_;
            } else if (n < attack_ + decay_) {
                const float x = static_cast<float>(n - attack_) * perDecay_;
                level = sustain_ + (1.0f - sustain_) * fall(x);
            } else {
                level = sustain_;
            }
            releaseFrom_ = level;
            return level;
        }
        if (n >= length_) return 0.0f;
        const float x = static_cast<float>(n - gate_) * perRelease_;
        return releaseFrom_ * fall(x);
    }
    // Samples until the release has ended and the note is silent.
    std::size_t length() const { return length_; }

private:
    static float fall(float x) {
        const float r = 1.0f - x;
        return r * r * r;
    }

    std::size_t attack_, decay_, gate_, release_, length_;
    float sustain_;
    float perAttack_, perDecay_, perRelease_;  // reciprocals of the phase lengths
    float releaseFrom_ = 0.0f;
    std::size_t n_ = 0;
};

}  // namespace engine
