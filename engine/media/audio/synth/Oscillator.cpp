#include "engine/media/audio/synth/Oscillator.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

using Table = std::array<float, Oscillator::kTableSize + 1>;

template <class F>
Table makeTable(F shape) {
    Table t{};
    for (int i = 0; i <= Oscillator::kTableSize; ++i) {
        t[i] = static_cast<float>(shape(double(i) / Oscillator::kTableSize));
    }
    return t;
}

const Table& sineTable() {
    static const Table t = makeTable([](double p) { return std::sin(2.0 * M_PI * p); });
    return t;
}

// tanh of a driven sine: odd harmonics that fall away quickly, a square's
// hollow colour without its buzz.
const Table& softSquareTable() {
    static const Table t = makeTable([](double p) {
        constexpr double kDrive = 2.5;
        return std::tanh(kDrive * std::sin(2.0 * M_PI * p)) / std::tanh(kDrive);
    });
    return t;
}

}  // namespace

Oscillator::Oscillator(Waveform wave, std::uint32_t seed) : wave_(wave), noise_(seed) {
    if (wave_ == Waveform::Sine) table_ = sineTable().data();
    if (wave_ == Waveform::Square) table_ = softSquareTable().data();
    // Start every wave at a zero crossing.
    if (wave_ == Waveform::Saw) phase_ = 0.5;
}

}  // namespace engine
