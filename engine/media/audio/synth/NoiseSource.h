#pragma once

#include <cstdint>

namespace engine {

// White noise from a seeded xorshift generator: the same seed gives the same
// noise on every run and every machine, so rendered clips never change.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x6D2B79F5u) {}

    std::uint32_t nextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float next() { return static_cast<float>(nextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    std::uint32_t state_;
};

}  // namespace engine
