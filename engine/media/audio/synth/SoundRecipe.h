#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/audio/synth/VoiceRecipe.h"

namespace engine {

// A clip described as layered voices, read from the text of a `.sfx` file.
// The format is described in assets/sound/README.md.
class SoundRecipe {
public:
    struct Settings {
        bool loop = false;
        float length = 0.0f;          // seconds; 0 means "as long as the voices last"
        std::optional<float> peakDb;  // normalise the loudest sample to this level
        float tempo = 0.0f;           // beats per minute; 0 when unset
        int meter = 4;                // beats per bar
        int bars = 0;
    };

    SoundRecipe(Settings settings, std::vector<VoiceRecipe> voices)
        : settings_(settings), voices_(std::move(voices)) {}

    // Returns nothing and sets `error` (naming the line) when the text is not a
    // valid recipe.
    static std::optional<SoundRecipe> parse(std::string_view text, std::string& error);

    const Settings& settings() const { return settings_; }
    const std::vector<VoiceRecipe>& voices() const { return voices_; }
    bool loop() const { return settings_.loop; }
    double secondsPerBeat() const { return settings_.tempo > 0 ? 60.0 / settings_.tempo : 0.0; }
    // Length of one pass of a loop: whole bars when bars are given.
    double loopSeconds() const;

private:
    Settings settings_;
    std::vector<VoiceRecipe> voices_;
};

}  // namespace engine
