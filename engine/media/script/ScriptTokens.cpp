/*
 * Breaks a script line into words and converts words to numbers. The converters accept a word only
 * when all of it is read, so "5s" is no number.
 */
#include "engine/media/script/ScriptTokens.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

std::optional<std::vector<std::string>> ScriptTokens::split(std::string_view line,
                                                            std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The cast matters: isspace is undefined for negative values, which bytes of UTF-8 text
        // can be where char is signed.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        // Quotes count only at a word's start and have no escapes: "" gives an empty word, and a
        // '#' inside is kept.
        if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quote is not closed";
                return std::nullopt;
            }
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<double> ScriptTokens::number(const std::string& word) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    // from_chars also reads "inf" and "nan", hence the isfinite test.
    if (ec != std::errc{} || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> ScriptTokens::integer(const std::string& word) {
    long long v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    // Empty words and values too large for long long set ec and are refused.
    if (ec != std::errc{} || p != end) return std::nullopt;
    return v;
}

std::optional<double> ScriptTokens::seconds(const std::string& word, std::string& error) {
    auto v = number(word);
    // Both bounds are allowed: 0 and 86400 pass, 86400.5 doesn't.
    if (!v || *v < 0 || *v > kMaxSeconds) {
        error = "\"" + word + "\" is not a number of seconds (0 to 86400, a day)";
        return std::nullopt;
    }
    return v;
}

}  // namespace engine
