/*
 * Reads a pitch name from left to right and turns it into equal-tempered hertz by way of a MIDI
 * note number.
 */
#include "engine/media/audio/synth/NoteName.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<float> NoteName::frequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    // Semitones above C for A B C D E F G.
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetter[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    int octave = 0;
    const char* first = name.data() + pos;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, octave);
    // The octave must fill the rest of the name, so "C#" and "C4x" both fail.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    if (octave < 0 || octave > 9) return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69; Cb4 gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

}  // namespace engine
