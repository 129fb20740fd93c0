#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/audio/synth/PcmClip.h"
#include "engine/media/audio/synth/SoundRecipe.h"
#include "engine/media/audio/synth/SoundRenderer.h"
#include "engine/platform/Log.h"

namespace synthtest {

inline engine::PcmClip render(std::string_view text, int sampleRate = 48000) {
    std::string error;
    const auto recipe = engine::SoundRecipe::parse(text, error);
    EXPECT_TRUE(recipe.has_value()) << error;
    if (!recipe) return {};
    return engine::SoundRenderer::render(*recipe, sampleRate);
}

inline int peak(const engine::PcmClip& clip) {
    int p = 0;
    for (std::int16_t s : clip.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

inline double decibels(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

// Loudest 50 ms of the clip (mid channel, RMS), the way a listener judges
// loudness better than by its single highest sample.
inline double loudestRms(const engine::PcmClip& clip) {
    const std::size_t frames = clip.frames();
    const std::size_t window = std::min<std::size_t>(frames, clip.sampleRate / 20);
    if (window == 0) return 0.0;
    auto mid = [&](std::size_t i) {
        return 0.5 * (clip.samples[2 * i] + clip.samples[2 * i + 1]) / 32768.0;
    };
    double sum = 0.0;
    double best = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        sum += mid(i) * mid(i);
        if (i >= window) sum -= mid(i - window) * mid(i - window);
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / window);
}

// The jump where a loop wraps from its last frame to its first, against the
// biggest jump between neighbouring frames near either end: a click is a
// step far out of line with its neighbours.
struct WrapSteps {
    int wrap = 0;
    int nearby = 0;
};
inline WrapSteps wrapSteps(const engine::PcmClip& clip, std::size_t span = 480) {
    WrapSteps w;
    const std::size_t frames = clip.frames();
    const int ch = clip.channels;
    if (frames < 2 * span + 2) return w;
    for (int c = 0; c < ch; ++c) {
        auto at = [&](std::size_t i) { return static_cast<int>(clip.samples[i * ch + c]); };
        w.wrap = std::max(w.wrap, std::abs(at(0) - at(frames - 1)));
        for (std::size_t i = 1; i < span; ++i) {
            w.nearby = std::max(w.nearby, std::abs(at(i) - at(i - 1)));
            w.nearby = std::max(w.nearby, std::abs(at(frames - i) - at(frames - i - 1)));
        }
    }
    return w;
}

// Counts upward zero crossings of the left channel between two frames.
inline int risingCrossings(const engine::PcmClip& clip, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to && i < clip.frames(); ++i) {
        if (clip.samples[2 * (i - 1)] < 0 && clip.samples[2 * i] >= 0) ++count;
    }
    return count;
}

// Collects log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setCapture([this](bool isError, std::string_view line) {
            (isError ? errors : infos).emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::clearCapture(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

}  // namespace synthtest
