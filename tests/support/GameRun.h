#pragma once

// Runs the real game binary headless, with a fixed frame time and a fresh
// data folder, on an input script, the way the playthrough tests do.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class GameRun {
public:
    struct Result {
        bool ok = false;  // ran to its end and exited with 0
        int exitCode = -1;
        std::string log;
    };

    static std::string quoted(const std::string& s) {
        std::string out = "'";
        for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    // `extraArgs` goes on the command line as it stands ("--start-scene 8").
    static Result play(const std::filesystem::path& script, const std::string& extraArgs) {
        Result r;
        const char* binary = std::getenv("TT_BINARY");
        if (!binary) {
            r.log = "TT_BINARY names the game binary";
            return r;
        }
        char tmpl[] = "/tmp/tidytrip-play-XXXXXX";
        if (!mkdtemp(tmpl)) {
            r.log = "no scratch folder";
            return r;
        }
        const std::filesystem::path data = tmpl;
        const std::filesystem::path log = data / "run.log";
        const std::string cmd = quoted(binary) + " --headless --fixed-dt 0.0166667 --data-dir " +
                                quoted(data.string()) + " --script " + quoted(script.string()) +
                                " " + extraArgs + " >" + quoted(log.string()) + " 2>&1";
        const int status = std::system(cmd.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        r.log = text.str();
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.ok = r.exitCode == 0;
        // A failed run keeps its folder for a look at what it left.
        if (r.ok) std::filesystem::remove_all(data);
        return r;
    }
};
