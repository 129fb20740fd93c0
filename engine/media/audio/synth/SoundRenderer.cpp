#include "engine/media/audio/synth/SoundRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/audio/synth/SoftLimiter.h"
#include "engine/media/audio/synth/VoiceRenderer.h"

namespace engine {

namespace {

constexpr double kDroneFadeSeconds = 0.25;
constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.005;

std::size_t samplesOf(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate));
}

// Adds everything past the end of the loop back onto its start.
void wrapTail(std::vector<float>& mono, std::size_t loopSamples) {
    if (mono.size() < loopSamples) mono.resize(loopSamples, 0.0f);
    for (std::size_t i = loopSamples; i < mono.size(); ++i) mono[i % loopSamples] += mono[i];
    mono.resize(loopSamples);
}

// `mono` holds loop + fade samples; the start of the loop becomes a blend of
// what follows the end, fading out, and the start itself, fading in.
void crossFade(std::vector<float>& mono, std::size_t loopSamples, std::size_t fade, bool noisy) {
    for (std::size_t i = 0; i < fade && loopSamples + i < mono.size(); ++i) {
        const double w = (i + 0.5) / fade;
        // Unrelated noise keeps its loudness with an equal-power blend; tones
        // already line up and blend best linearly.
        const double in = noisy ? std::sin(w * M_PI / 2.0) : w;
        const double out = noisy ? std::cos(w * M_PI / 2.0) : 1.0 - w;
        mono[i] = static_cast<float>(mono[i] * in + mono[loopSamples + i] * out);
    }
    mono.resize(loopSamples);
}

// Drops the inaudible end of a decayed sound (below one step of 16-bit PCM),
// so a clip is no longer than what can be heard of it.
void trimSilence(std::vector<float>& stereo) {
    constexpr float kInaudible = 1.0f / 32767.0f;
    std::size_t end = stereo.size();
    while (end > 0 && std::fabs(stereo[end - 1]) < kInaudible) --end;
    stereo.resize((end + 1) / 2 * 2);
}

// Belt and braces against a click where a clip starts or is cut short.
void fadeEnds(std::vector<float>& stereo, int sampleRate) {
    const std::size_t frames = stereo.size() / 2;
    const std::size_t in = std::min(frames, samplesOf(kFadeInSeconds, sampleRate));
    const std::size_t out = std::min(frames, samplesOf(kFadeOutSeconds, sampleRate));
    for (std::size_t i = 0; i < in; ++i) {
        const float g = static_cast<float>(i) / in;
        stereo[2 * i] *= g;
        stereo[2 * i + 1] *= g;
    }
    for (std::size_t i = 0; i < out; ++i) {
        const float g = static_cast<float>(i) / out;
        stereo[2 * (frames - 1 - i)] *= g;
        stereo[2 * (frames - 1 - i) + 1] *= g;
    }
}

SynthCurve notePitch(const VoiceRecipe& voice, float hz) {
    if (hz <= 0.0f) return voice.pitch;  // a hit: the voice's own pitch curve
    if (voice.bendSemitones == 0.0f || voice.bendSeconds <= 0.0f) return SynthCurve(hz);
    SynthCurve c(hz * std::exp2(voice.bendSemitones / 12.0f));
    c.glideTo(hz, voice.bendSeconds);
    return c;
}

}  // namespace

std::vector<float> SoundRenderer::renderVoice(const SoundRecipe& recipe, const VoiceRecipe& voice,
                                              int sampleRate, std::size_t loopSamples) {
    std::vector<float> mono;
    const VoiceRenderer renderer(voice, sampleRate);
    const bool loop = loopSamples > 0;
    if (voice.notes.empty()) {
        if (loop) {
            const std::size_t fade =
                std::min(samplesOf(kDroneFadeSeconds, sampleRate), loopSamples / 4);
            renderer.addDrone(loopSamples, loopSamples + fade, mono);
            crossFade(mono, loopSamples, fade, voice.wave == Waveform::Noise);
        } else {
            const Envelope& e = voice.envelope;
            const double gate = std::max<double>(voice.hold, e.attack + e.decay);
            renderer.addNote({voice.pitch}, gate, samplesOf(voice.at, sampleRate), voice.seed,
                             mono);
        }
        return mono;
    }

    const double spb = recipe.secondsPerBeat();
    const SoundRecipe::Settings& s = recipe.settings();
    // Room for the whole voice up front: growing the buffer note by note
    // would copy it over and over.
    const double voiceSeconds = loop ? recipe.loopSeconds() : voice.sequenceBeats * spb;
    mono.reserve(samplesOf(voice.at + voiceSeconds + voice.envelope.release + 0.1, sampleRate));
    const int repeats =
        loop ? static_cast<int>(std::lround(s.bars * s.meter / voice.sequenceBeats)) : 1;
    std::uint32_t event = 0;
    for (int rep = 0; rep < repeats; ++rep) {
        for (const SynthNote& note : voice.notes) {
            const double startSeconds = voice.at + (rep * voice.sequenceBeats + note.beat) * spb;
            const double gate = note.beats * spb * voice.legato;
            std::vector<SynthCurve> pitches;
            for (float hz : note.pitches) pitches.push_back(notePitch(voice, hz));
            // Each hit of a noise voice gets fresh, but repeatable, noise.
            const std::uint32_t seed = voice.seed + 0x85EBCA6Bu * ++event;
            renderer.addNote(pitches, gate, samplesOf(startSeconds, sampleRate), seed, mono);
        }
    }
    if (loop) wrapTail(mono, loopSamples);
    return mono;
}

PcmClip SoundRenderer::render(const SoundRecipe& recipe, int sampleRate) {
    PcmClip clip;
    clip.sampleRate = sampleRate;
    clip.channels = 2;
    clip.loop = recipe.loop();
    if (sampleRate < 8000 || sampleRate > 192000) return clip;

    const std::size_t loopSamples = recipe.loop() ? samplesOf(recipe.loopSeconds(), sampleRate) : 0;
    if (recipe.loop() && loopSamples == 0) return clip;

    // Interleaved stereo, grown as voices turn out longer.
    std::vector<float> stereo;
    for (const VoiceRecipe& voice : recipe.voices()) {
        const std::vector<float> mono = renderVoice(recipe, voice, sampleRate, loopSamples);
        if (stereo.size() < 2 * mono.size()) stereo.resize(2 * mono.size(), 0.0f);
        // Equal-power pan, scaled so that the centre leaves the level unchanged.
        const double angle = (voice.pan + 1.0) * M_PI / 4.0;
        const float gl = static_cast<float>(voice.gain * std::cos(angle) * M_SQRT2);
        const float gr = static_cast<float>(voice.gain * std::sin(angle) * M_SQRT2);
        float* out = stereo.data();
        for (std::size_t i = 0; i < mono.size(); ++i) {
            out[2 * i] += mono[i] * gl;
            out[2 * i + 1] += mono[i] * gr;
        }
    }

    std::size_t frames = stereo.size() / 2;
    if (recipe.loop()) {
        frames = loopSamples;
    } else if (recipe.settings().length > 0.0f) {
        frames = samplesOf(recipe.settings().length, sampleRate);
    }
    stereo.resize(2 * frames, 0.0f);
    SoftLimiter::normalise(stereo, recipe.settings().peakDb);
    if (!recipe.loop()) {
        if (recipe.settings().length <= 0.0f) trimSilence(stereo);
        fadeEnds(stereo, sampleRate);
    }
    clip.samples = SoftLimiter::toPcm(stereo);
    return clip;
}

}  // namespace engine
