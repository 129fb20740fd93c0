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
};

}  // namespace engine
