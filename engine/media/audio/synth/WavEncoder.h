#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/audio/synth/PcmClip.h"

namespace engine {

// Wraps a clip as a 16-bit PCM WAV file in memory (a 44-byte RIFF header, then
// the samples, little-endian), the form SDL_mixer loads from memory.
class WavEncoder {
public:
    static constexpr std::size_t kHeaderSize = 44;

    static std::vector<std::uint8_t> encode(const PcmClip& clip);
};

}  // namespace engine
