#pragma once

#include <cstdint>

namespace engine {

// One playing sound in the AudioSystem. A channel is reused once its sound
// ends; the generation makes an old id read as stopped instead of touching
// the newer sound. Zero is no voice.
struct VoiceId {
    std::uint32_t channel = 0;  // channel + 1
    std::uint32_t generation = 0;
    constexpr bool operator==(const VoiceId&) const = default;
    constexpr explicit operator bool() const { return channel != 0; }
};

}  // namespace engine
