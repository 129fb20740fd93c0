/*
 * Sorts command-line arguments into known options, error messages and a remainder kept in order.
 * The argc/argv form only copies the arguments and calls the vector form, which walks them once,
 * accepting a value after '=' or as the next argument. If an option is repeated, the last valid
 * value wins.
 */
#include "engine/platform/PlatformOptions.h"

#include <charconv>
#include <string_view>

namespace engine {

namespace {

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" is caught by ptr != end; a
    // sign, a leading space or a number past 64 bits fails as well.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

PlatformOptions PlatformOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

PlatformOptions PlatformOptions::parse(const std::vector<std::string>& args) {
    PlatformOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> value;
        // Splits at the first '=' only, so "--data-dir=/a=b" gives the value "/a=b".
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const bool takesValue = name == "--data-dir" || name == "--log-file" || name == "--seed";
        // With a value attached, as in "--offline=1", it is not this option and goes to rest
        // unchanged.
        if (name == "--offline" && !value) {
            options.offline = true;
            continue;
        }
        if (!takesValue) {
            options.rest.push_back(arg);
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                options.errors.push_back(name + " needs a value");
                continue;
            }
            // Takes the next argument whatever it looks like and steps over it, so it is not read
            // as an option too.
            value = args[++i];
        }
        if (value->empty()) {
            options.errors.push_back(name + " needs a value");
        } else if (name == "--data-dir") {
            options.dataFolder = *value;
        } else if (name == "--log-file") {
            options.logFile = *value;
        } else if (auto seed = parseSeed(*value)) {
            options.seed = seed;
        } else {
            options.errors.push_back("--seed wants a whole number from 0 to 2^64-1, not '" +
                                     *value + "'");
        }
    }
    return options;
}

}  // namespace engine
