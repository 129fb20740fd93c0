#include "engine/media/audio/synth/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/media/audio/synth/AdsrEnvelope.h"
#include "engine/media/audio/synth/Oscillator.h"
#include "engine/media/audio/synth/StateVariableFilter.h"

namespace engine {

namespace {

// Saw and noise are always softened: unfiltered they hiss and buzz. Noise is
// softened even under a filter of its own, whose gentle slopes would let
// plenty of hiss through.
constexpr float kSawCutoff = 2400.0f;
constexpr float kNoiseCutoff = 5000.0f;
constexpr float kNoiseSoftening = 6000.0f;
// Samples between updates of pitch, tremolo and filter cutoff (under 1 ms).
constexpr std::size_t kControlBlock = 32;

double snapToLoop(double hz, double loopSeconds) {
    if (hz <= 0.0 || loopSeconds <= 0.0) return hz;
    return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
}

}  // namespace

VoiceRenderer::VoiceRenderer(const VoiceRecipe& voice, int sampleRate)
    : voice_(voice), sampleRate_(sampleRate), filter_(voice.filter), cutoff_(voice.cutoff) {
    if (filter_ == FilterMode::None && voice.wave == Waveform::Saw) {
        filter_ = FilterMode::LowPass;
        cutoff_ = SynthCurve(kSawCutoff);
    } else if (filter_ == FilterMode::None && voice.wave == Waveform::Noise) {
        filter_ = FilterMode::LowPass;
        cutoff_ = SynthCurve(kNoiseCutoff);
    }
}

void VoiceRenderer::addNote(const std::vector<SynthCurve>& pitches, double gateSeconds,
                            std::size_t start, std::uint32_t seed, std::vector<float>& out) const {
    const AdsrEnvelope probe(voice_.envelope, gateSeconds, sampleRate_);
    add({&pitches, std::exp2(voice_.detuneCents / 1200.0), voice_.vibratoRate, voice_.tremoloRate,
         &voice_.envelope, gateSeconds, probe.length(), seed},
        start, out);
}

void VoiceRenderer::addDrone(std::size_t loopSamples, std::size_t samples,
                             std::vector<float>& out) const {
    const double loopSeconds = static_cast<double>(loopSamples) / sampleRate_;
    const double detune = std::exp2(voice_.detuneCents / 1200.0);
    const std::vector<SynthCurve> pitch{voice_.pitch};
    double factor = detune;
    // A gliding drone cannot repeat exactly; the cross-fade at the wrap hides it.
    if (voice_.pitch.constant()) {
        factor = snapToLoop(voice_.pitch.start() * detune, loopSeconds) / voice_.pitch.start();
    }
    add({&pitch, factor, snapToLoop(voice_.vibratoRate, loopSeconds),
         snapToLoop(voice_.tremoloRate, loopSeconds), nullptr, 0.0, samples, voice_.seed},
        0, out);
}

void VoiceRenderer::add(const Span& span, std::size_t start, std::vector<float>& out) const {
    if (out.size() < start + span.samples) out.resize(start + span.samples, 0.0f);
    const std::vector<SynthCurve>& pitches = *span.pitches;
    std::vector<Oscillator> oscs;
    oscs.reserve(pitches.size());
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        oscs.emplace_back(voice_.wave, span.seed + static_cast<std::uint32_t>(i) * 0x68E31DA4u);
    }
    // The notes of a chord share one filter and envelope: both are linear, so
    // filtering the sum is the same as summing the filtered notes.
    StateVariableFilter filter(filter_, sampleRate_, voice_.resonance);
    filter.setCutoff(cutoff_.start());
    const bool noise = voice_.wave == Waveform::Noise;
    StateVariableFilter soften(FilterMode::LowPass, sampleRate_, 0.707f);
    soften.setCutoff(kNoiseSoftening);
    std::optional<AdsrEnvelope> env;
    if (span.envelope) env.emplace(*span.envelope, span.gateSeconds, sampleRate_);

    const double rate = sampleRate_;
    const double vibratoDepth = span.vibratoRate > 0.0 ? voice_.vibratoCents / 1200.0 : 0.0;
    const double tremoloDepth = span.tremoloRate > 0.0 ? voice_.tremoloDepth : 0.0;
    const bool sweep = !cutoff_.constant();
    // Pitch is measured in cycles per sample.
    auto bendAt = [&](double t) {
        double factor = span.pitchFactor / rate;
        if (vibratoDepth > 0.0) {
            double depth = vibratoDepth;
            // A delayed vibrato eases in over a fifth of a second, as a singer's does.
            if (voice_.vibratoDelay > 0.0) {
                depth *= std::clamp((t - voice_.vibratoDelay) / 0.2, 0.0, 1.0);
            }
            factor *= std::exp2(depth * std::sin(2.0 * M_PI * span.vibratoRate * t));
        }
        return factor;
    };
    auto levelAt = [&](double t) {
        if (tremoloDepth <= 0.0) return 1.0f;
        // Starts at full level so that a tremolo never fades the attack.
        const double dip = 0.5 - 0.5 * std::cos(2.0 * M_PI * span.tremoloRate * t);
        return static_cast<float>(1.0 - tremoloDepth * dip);
    };
    const std::size_t count = pitches.size();
    std::vector<double> cycles(count);
    std::vector<double> cyclesEnd(count);
    auto cyclesAt = [&](double t, std::vector<double>& into) {
        const double bend = bendAt(t);
        for (std::size_t i = 0; i < count; ++i) into[i] = pitches[i].valueAt(t) * bend;
    };

    // Pitch, tremolo and cutoff change slowly next to the waveform, so they are
    // worked out once per block and drawn as straight lines in between.
    cyclesAt(0.0, cycles);
    float level = levelAt(0.0);
    float mixed[kControlBlock];
    float* dst = out.data() + start;
    for (std::size_t block = 0; block < span.samples; block += kControlBlock) {
        const std::size_t length = std::min(kControlBlock, span.samples - block);
        const double tEnd = (block + length) / rate;
        cyclesAt(tEnd, cyclesEnd);
        const float levelEnd = levelAt(tEnd);
        if (sweep) filter.setCutoff(cutoff_.valueAt(block / rate));

        std::fill(mixed, mixed + length, 0.0f);
        for (std::size_t i = 0; i < count; ++i) {
            double c = cycles[i];
            const double dc = (cyclesEnd[i] - c) / static_cast<double>(length);
            Oscillator& osc = oscs[i];
            for (std::size_t n = 0; n < length; ++n) {
                mixed[n] += osc.next(c);
                c += dc;
            }
        }
        if (noise) {
            for (std::size_t n = 0; n < length; ++n) mixed[n] = soften.process(mixed[n]);
        }
        const float dLevel = (levelEnd - level) / static_cast<float>(length);
        for (std::size_t n = 0; n < length; ++n) {
            float sample = filter.process(mixed[n]) * level;
            if (env) sample *= env->next();
            mixed[n] = sample;
            level += dLevel;
        }
        for (std::size_t n = 0; n < length; ++n) dst[block + n] += mixed[n];
        cycles.swap(cyclesEnd);
        level = levelEnd;
    }
}

}  // namespace engine
