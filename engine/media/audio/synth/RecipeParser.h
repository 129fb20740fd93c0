#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/audio/synth/SoundRecipe.h"

namespace engine {

// Reads the line-based recipe text. One parser reads one recipe; every error
// message starts with the number of the line it is about.
class RecipeParser {
public:
    std::optional<SoundRecipe> parse(std::string_view text, std::string& error);

private:
    using Words = std::vector<std::string_view>;

    bool readLine(const Words& words);
    bool clipKeyword(const Words& words);
    bool voiceKeyword(const Words& words);
    bool readNotes(const Words& words, VoiceRecipe& voice);
    bool finish();
    bool checkVoice(const VoiceRecipe& voice);

    bool fail(const std::string& message);
    bool failAt(int line, const std::string& message);
    bool firstUse(std::string_view keyword);
    bool count(const Words& words, std::size_t least, std::size_t most, const char* usage);
    bool number(std::string_view word, float lo, float hi, const char* what, float& out);
    bool beats(std::string_view word, double& out);
    bool frequency(std::string_view word, float lo, float hi, const char* what, float& out);
    bool curve(const Words& words, std::size_t first, float lo, float hi, const char* what,
               SynthCurve& out);

    int line_ = 0;
    std::string error_;
    SoundRecipe::Settings settings_;
    std::vector<VoiceRecipe> voices_;
    std::map<std::string, int, std::less<>> seen_;       // keyword -> line, in the current block
    std::map<std::string, int, std::less<>> clipLines_;  // the clip's own keywords
};

}  // namespace engine
