#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The last stage of every clip: brings its loudest sample to the level the
// recipe asks for, then rounds off anything that would still reach full
// scale, so no clip ever clips.
class SoftLimiter {
public:
    // Above this level samples are bent smoothly towards full scale instead of
    // passing unchanged (about -1 dB).
    static constexpr float kKnee = 0.89f;
    // Where the bend flattens out, a little below full scale: in float, tanh
    // of a large input rounds to exactly 1.
    static constexpr float kCeiling = 0.99f;

    static void normalise(std::vector<float>& samples, std::optional<float> peakDb);
    static float limit(float sample);
    static std::vector<std::int16_t> toPcm(const std::vector<float>& samples);
};

}  // namespace engine
