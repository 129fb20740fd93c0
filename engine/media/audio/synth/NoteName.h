#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Scientific pitch names: a letter A to G, an optional sharp '#' or flat 'b',
// then the octave (A4 is 440 Hz, C4 is middle C).
class NoteName {
public:
    static std::optional<float> frequency(std::string_view name);
};

}  // namespace engine
