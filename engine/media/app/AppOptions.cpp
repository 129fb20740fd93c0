/*
 * Turns the command line into an AppOptions value and holds the help text. parse() walks the
 * arguments once, splits off a value given with "=", and matches the name against a chain of
 * options, each of which reads its value through one of two local helpers. The first problem ends
 * the walk: `error` gets a message and the result is empty. When an option is repeated, the last
 * one wins.
 */
#include "engine/media/app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Accepts the text only when all of it is one number of type T. "12x" stops before the end, " 12"
// and "+12" don't start as a number for from_chars, and a value too large for T sets an error
// code. For an unsigned T, "-1" fails as well.
template <class T>
std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || p != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The installed man page (dist/linux/tidytrip.6.in) describes every option
// listed here; the install test fails for one it lacks.
std::string AppOptions::usage() {
    // This text and the names compared in parse() are separate lists, so a new option has to be
    // added to both.
    return "usage: tidytrip [options]\n"
           "  --help                 show this help\n"
           "  --version              show the version\n"
           "  --headless             no window and no audio device (frames still render)\n"
           "  --fixed-dt SECONDS     every frame advances exactly this much time\n"
           "  --data-dir DIR         where saved progress is kept\n"
           "  --seed N               seed of the random source\n"
           "  --offline              behave as if there were no network\n"
           "  --start-scene N        go to scene number N through the loading screen\n"
           "  --scene NAME           load the engine scene NAME directly\n"
           "  --dump-scene NAME      print scene NAME as its file is read, pieces expanded\n"
           "  --script FILE          play an input script\n"
           "  --log FILE             append the debug log to FILE too\n"
           "  --stats                print start-up time, frames and CPU each second, and\n"
           "                         peak memory at exit\n"
           "  --drawn-scales FILE    at exit, write the largest scale each picture was\n"
           "                         drawn at\n";
}

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args,
                                            std::string& error) {
    AppOptions o;
    // Every argument must be an option or the value of one, so the program's own name must not be
    // in `args`.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first "=" only: "--data-dir=a=b" gives the name "--data-dir" and the value
        // "a=b". Names with a single dash are not split.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves the outer loop's index past the value, so it is not read as an option
                // next. The value is taken as it stands, even with dashes in front: "--log
                // --stats" logs to a file called "--stats".
                out = args[++i];
            } else {
                error = name + " needs a value";
                return false;
            }
            // Catches both "--log=" and an empty argument after "--log".
            if (out.empty()) {
                error = name + " needs a value";
                return false;
            }
            return true;
        };

        std::string v;
        // Help doesn't end the walk, so a bad option after it still makes parse() fail.
        if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return std::nullopt;
        } else if (name == "--version") {
            if (!flag(o.version)) return std::nullopt;
        } else if (name == "--headless") {
            if (!flag(o.headless)) return std::nullopt;
        } else if (name == "--stats") {
            if (!flag(o.stats)) return std::nullopt;
        } else if (name == "--offline") {
            if (!flag(o.offline)) return std::nullopt;
        } else if (name == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            auto dt = parseNumber<double>(v);
            // Below a tenth of a millisecond a scripted second takes so many
            // frames that a run would never seem to end.
            if (!dt || !std::isfinite(*dt) || *dt < kMinFixedDt || *dt > 1) {
                error = "--fixed-dt wants seconds from 0.0001 to 1, not \"" + v + "\"";
                return std::nullopt;
            }
            o.fixedDt = *dt;
        } else if (name == "--drawn-scales") {
            if (!value(o.drawnScalesFile)) return std::nullopt;
        } else if (name == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (name == "--seed") {
            if (!value(v)) return std::nullopt;
            // Takes the full unsigned 64-bit range, 0 included.
            auto seed = parseNumber<std::uint64_t>(v);
            if (!seed) {
                error = "--seed wants a whole number of 0 or more, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = *seed;
        } else if (name == "--start-scene") {
            if (!value(v)) return std::nullopt;
            auto n = parseNumber<int>(v);
            if (!n || *n < 0) {
                error = "--start-scene wants a scene number of 0 or more, not \"" + v + "\"";
                return std::nullopt;
            }
            o.startScene = *n;
        } else if (name == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (name == "--dump-scene") {
            if (!value(o.dumpScene)) return std::nullopt;
        } else if (name == "--script") {
            if (!value(o.scriptFile)) return std::nullopt;
        } else if (name == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else {
            // Quotes the whole argument, with any "=" part, since `name` may have been cut short
            // by now.
            error = "unknown option \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
