#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Rendered sound: interleaved signed 16-bit samples. An empty clip is silent
// and is what a missing or broken recipe turns into.
struct PcmClip {
    int sampleRate = 48000;
    int channels = 2;
    std::vector<std::int16_t> samples;
    bool loop = false;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

}  // namespace engine
