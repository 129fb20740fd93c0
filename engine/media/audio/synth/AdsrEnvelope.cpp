/*
 * Turns the envelope's times into whole sample counts and the reciprocals that next() multiplies
 * by.
 */
#include "engine/media/audio/synth/AdsrEnvelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::size_t samplesOf(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate));
}

}  // namespace

// At 48000 Hz the attack lasts at least 48 samples and the release at least 144; the floor of 1
// keeps their reciprocals finite.
AdsrEnvelope::AdsrEnvelope(const Envelope& shape, double gateSeconds, int sampleRate)
    : attack_(std::max<std::size_t>({samplesOf(shape.attack, sampleRate), 1,
                                     static_cast<std::size_t>(std::max(sampleRate, 0)) / 1000})),
      decay_(samplesOf(shape.decay, sampleRate)),
      gate_(samplesOf(gateSeconds, sampleRate)),
      release_(
          std::max<std::size_t>({samplesOf(shape.release, sampleRate), 1,
                                 3 * static_cast<std::size_t>(std::max(sampleRate, 0)) / 1000})),
      length_(0),
      sustain_(shape.sustain) {
    // A gate shorter than the attack is stretched to it, so the release cannot cut the rise short.
    gate_ = std::max(gate_, attack_);
    length_ = gate_ + release_;
    perAttack_ = 1.0f / static_cast<float>(attack_);
    perDecay_ = decay_ > 0 ? 1.0f / static_cast<float>(decay_) : 0.0f;
    perRelease_ = 1.0f / static_cast<float>(release_);
}

}  // namespace engine
