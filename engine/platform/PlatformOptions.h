#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The command-line options the platform layer understands:
//   --data-dir PATH   the app's data folder (also --data-dir=PATH)
//   --log-file PATH   append the debug log to PATH as well
//   --offline         report no network, whatever the interfaces say
//   --seed N          seed of the random source, for replays
// Everything else is left, in order, for the game to read.
struct PlatformOptions {
    std::string dataFolder;
    std::string logFile;
    bool offline = false;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> rest;
    // One line per option that was malformed; the option is then ignored.
    std::vector<std::string> errors;

    // argv[0] is the program and is skipped.
    static PlatformOptions parse(int argc, const char* const* argv);
    static PlatformOptions parse(const std::vector<std::string>& args);
};

}  // namespace engine
