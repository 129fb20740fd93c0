#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splitting and reading one script line. Words are separated by blanks; a
// double-quoted word may hold blanks; '#' at the start of a word starts a
// comment (so "@Name#2" is one word).
class ScriptTokens {
public:
    // nullopt (with `error` set) for an unclosed quote.
    static std::optional<std::vector<std::string>> split(std::string_view line, std::string& error);
    // A finite number, nothing trailing.
    static std::optional<double> number(const std::string& word);
    static std::optional<long long> integer(const std::string& word);

    // No playthrough needs more than a day of waiting in one command, or a
    // day's frames at 60 a second; anything longer is a typo that would
    // never end.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    static constexpr long long kMaxFrames = 24 * 60 * 60 * 60;
    // A duration from 0 to kMaxSeconds; nullopt with `error` set otherwise.
    static std::optional<double> seconds(const std::string& word, std::string& error);
};

}  // namespace engine
