/*
 * Parses each text with a fresh parser, so no state carries over, and works out the length of one
 * loop pass.
 */
#include "engine/media/audio/synth/SoundRecipe.h"

#include "engine/media/audio/synth/RecipeParser.h"

namespace engine {

std::optional<SoundRecipe> SoundRecipe::parse(std::string_view text, std::string& error) {
    RecipeParser parser;
    return parser.parse(text, error);
}

double SoundRecipe::loopSeconds() const {
    // Four bars of 4 beats at tempo 120 last 4 * 4 * 0.5 = 8 seconds.
    if (settings_.bars > 0 && settings_.tempo > 0.0f) {
        return settings_.bars * settings_.meter * secondsPerBeat();
    }
    return settings_.length;
}

}  // namespace engine
