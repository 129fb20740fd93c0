#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/audio/synth/SynthCurve.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

// Times in seconds, sustain as a level from 0 to 1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};

// One step of a voice's note sequence: a note, a chord or a hit. Rests are
// not stored; they are the gaps between steps.
struct SynthNote {
    double beat = 0.0;   // start, in beats from the voice's start
    double beats = 1.0;  // written length in beats
    // Frequencies in hertz; a 0 entry is a hit at the voice's own pitch curve.
    std::vector<float> pitches;
    int line = 0;
};

// One layer of a sound as its recipe describes it. A voice without notes
// sounds once (in a loop: throughout, as a drone); a voice with notes plays
// them at the recipe's tempo.
struct VoiceRecipe {
    int line = 0;  // where the voice starts in its recipe
    std::string label;
    Waveform wave = Waveform::Sine;
    SynthCurve pitch{440.0f};
    float bendSemitones = 0.0f;  // each named note starts this far off and slides home
    float bendSeconds = 0.0f;
    float detuneCents = 0.0f;
    FilterMode filter = FilterMode::None;
    SynthCurve cutoff{20000.0f};
    float resonance = 0.707f;
    Envelope envelope;
    float hold = 0.0f;  // seconds the voice is held before it is released
    float gain = 1.0f;
    float pan = 0.0f;
    float at = 0.0f;  // seconds after the clip's start
    float vibratoRate = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelay = 0.0f;
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    float legato = 0.9f;  // share of a note's written length it is held
    std::uint32_t seed = 1;
    std::vector<SynthNote> notes;
    double sequenceBeats = 0.0;  // written length of the note sequence, rests included
};

}  // namespace engine
