#pragma once

#include <array>
#include <cstdint>

namespace engine {

// A seeded random source that gives the same sequence for the same seed on
// every machine and standard library: the generator (xoshiro256**) and the
// mapping to ranges are our own, since std::uniform_*_distribution output
// differs between library versions.
class Random {
public:
    explicit Random(std::uint64_t seed);
    void reseed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [min, max); min when max <= min or either bound is not finite.
    float range(float min, float max);
    // Uniform in [0, 1).
    float value();
    // The raw 64-bit output.
    std::uint64_t next();

private:
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
