#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/media/audio/synth/VoiceRecipe.h"

namespace engine {

// Renders the sound of one voice into a mono buffer: each note (or chord) on
// its own oscillators, filter and envelope, added to what is already there.
class VoiceRenderer {
public:
    VoiceRenderer(const VoiceRecipe& voice, int sampleRate);

    // One note, or a chord of several pitches, held for `gateSeconds` and then
    // released; `out` grows to fit.
    void addNote(const std::vector<SynthCurve>& pitches, double gateSeconds, std::size_t start,
                 std::uint32_t seed, std::vector<float>& out) const;

    // A steady tone with no envelope, for a drone under a loop of `loopSamples`.
    // Pitch, vibrato and tremolo are nudged to whole cycles per loop so the
    // drone lines up with itself where the loop wraps.
    void addDrone(std::size_t loopSamples, std::size_t samples, std::vector<float>& out) const;

private:
    struct Span {
        const std::vector<SynthCurve>* pitches;
        double pitchFactor;
        double vibratoRate;
        double tremoloRate;
        const Envelope* envelope;  // none for a drone
        double gateSeconds;
        std::size_t samples;
        std::uint32_t seed;
    };
    void add(const Span& span, std::size_t start, std::vector<float>& out) const;

    const VoiceRecipe& voice_;
    int sampleRate_;
    FilterMode filter_;
    SynthCurve cutoff_;
};

}  // namespace engine
