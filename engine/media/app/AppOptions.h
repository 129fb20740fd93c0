#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The game binary's command line. Every option also takes the form
// --name=VALUE.
struct AppOptions {
    static constexpr double kMinFixedDt = 0.0001;

    bool help = false;
    bool version = false;
    // No window and no audio device; frames still render off screen.
    bool headless = false;
    // Every frame advances exactly this much game and real time.
    std::optional<double> fixedDt;
    std::string dataDir;  // empty: the platform's default
    std::optional<std::uint64_t> seed;
    bool offline = false;
    std::optional<int> startScene;
    std::string scene;      // an engine scene loaded directly, by name
    std::string dumpScene;  // print this scene as its file is read, and stop
    std::string scriptFile;
    std::string logFile;
    // Start-up time, frames and CPU each second, and peak memory on stdout.
    bool stats = false;
    // At exit, the largest scale each picture was drawn at, for the build.
    std::string drawnScalesFile;

    // `args` without the program name. nullopt, with `error` saying which
    // option and why, for anything unknown or malformed.
    static std::optional<AppOptions> parse(const std::vector<std::string>& args,
                                           std::string& error);
    static std::string usage();
};

}  // namespace engine
