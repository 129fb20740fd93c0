// The commands every script knows.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/script/HudClear.h"
#include "engine/media/script/ScriptRunner.h"
#include "engine/media/script/ScriptTokens.h"
#include "engine/media/script/TapEverything.h"
#include "engine/media/ui/Text.h"
#include "engine/platform/Platform.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldEdit.h"

namespace engine {

namespace {

using Args = ScriptRunner::Args;
using Parser = ScriptRunner::Parser;

// Frame times add up in float; a wait of 0.1 s at 50 fps must end on frame 5.
constexpr double kEpsilon = 1e-5;

// Stream formatting drops trailing zeros: 2.0 gives "2 s" and 0.5 gives "0.5 s", where
// std::to_string would write six decimals.
std::string formatSeconds(double s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

// Both ends of the range are allowed. On a wrong count the message is left in `error`, and the
// caller only has to return nullopt.
bool wantCount(const Args& args, std::size_t lo, std::size_t hi, std::string& error) {
    if (args.size() >= lo && args.size() <= hi) return true;
    if (lo == hi) {
        error = "takes " + std::to_string(lo) + (lo == 1 ? " value" : " values");
    } else {
        error = "takes " + std::to_string(lo) + " to " + std::to_string(hi) + " values";
    }
    return false;
}

std::optional<double> seconds(const std::string& word, std::string& error) {
    return ScriptTokens::seconds(word, error);
}

// A trailing SECONDS a command may leave out: none means check once, now.
std::optional<double> optionalSeconds(const Args& args, std::size_t at, std::string& error) {
    // A missing word is a valid 0, while nullopt is kept for a word that is there but cannot be
    // read, so callers must test the optional and not its value.
    if (at >= args.size()) return 0.0;
    return seconds(args[at], error);
}

std::optional<double> coordinate(const std::string& word, std::string& error) {
    auto v = ScriptTokens::number(word);
    if (!v || *v < 0 || *v > 100000) {
        error = "\"" + word + "\" is not a pixel position (0 or more)";
        return std::nullopt;
    }
    return v;
}

// A lone "@" names nothing and is no reference; spotFrom then tries to read it as a coordinate and
// reports it as such.
bool isReference(const std::string& word) {
    return word.size() >= 2 && word.front() == '@';
}

bool checkReference(const std::string& word, std::string& error) {
    if (!isReference(word)) {
        error = "\"" + word + "\" is not an object (write @Name or @Name#2)";
        return false;
    }
    // The last # counts, and only after at least one character of name: "@Gem#2" passes, "@Gem#0"
    // is refused, and in "@#2" the # sits at index 1 and is taken as part of the name.
    if (auto hash = word.rfind('#'); hash != std::string::npos && hash > 1) {
        auto n = ScriptTokens::integer(word.substr(hash + 1));
        if (!n || *n < 1) {
            error = "\"" + word + "\": the number after # counts from 1";
            return false;
        }
    }
    return true;
}

// Where a press goes: fixed pixels (script space) or an object found when
// the command runs.
struct Spot {
    std::string reference;
    Vec2 pixels;

    // Called while a step runs, so an object that has moved since the script was read is hit where
    // it is now. Fixed pixels cannot fail; a reference can, with the reason in `error`.
    std::optional<Vec2> resolve(const ScriptRunner& runner, std::string& error) const {
        if (reference.empty()) return runner.fromScript(pixels);
        return runner.locate(reference, error);
    }
};

// On success `at` moves past the words taken, one for a reference and two for pixels, so a caller
// can go on reading from there. On failure it stays where it was.
std::optional<Spot> spotFrom(const Args& args, std::size_t& at, std::string& error) {
    if (at < args.size() && isReference(args[at])) {
        if (!checkReference(args[at], error)) return std::nullopt;
        return Spot{args[at++], {}};
    }
    // Pixels need two words, so a single number at the end is refused before either is read.
    if (at + 1 >= args.size()) {
        error = "wants X Y or @Name";
        return std::nullopt;
    }
    auto x = coordinate(args[at], error);
    if (!x) return std::nullopt;
    auto y = coordinate(args[at + 1], error);
    if (!y) return std::nullopt;
    at += 2;
    return Spot{{}, Vec2{static_cast<float>(*x), static_cast<float>(*y)}};
}

// A command whose one argument is a place.
std::optional<Spot> onlySpot(const Args& args, std::string& error) {
    std::size_t at = 0;
    auto spot = spotFrom(args, at, error);
    // Words left over are an error: `tap 10 20 5` stops at 2 of 3 words.
    if (spot && at != args.size()) {
        error = "takes X Y or @Name";
        return std::nullopt;
    }
    return spot;
}

StepResult noInput() {
    return StepResult::failed("no input module is running");
}

std::optional<ScriptStep> parseWait(const Args& args, std::string& error) {
    if (!wantCount(args, 1, 1, error)) return std::nullopt;
    auto s = seconds(args[0], error);
    if (!s) return std::nullopt;
    // -1 means not started. The count sits behind a shared_ptr because a lambda's own captures are
    // const, and so that copies of the step share one clock.
    auto waited = std::make_shared<double>(-1);
    // The first call sets the clock to 0 instead of adding the frame that led up to it, so `wait
    // 0` ends at once and other waits count only the time after the command began.
    return ScriptStep([s = *s, waited](ScriptRunner&) {
        *waited = *waited < 0 ? 0 : *waited + Time::unscaledDeltaTime();
        return *waited + kEpsilon >= s ? StepResult::done() : StepResult::again();
    });
}

std::optional<ScriptStep> parseFrames(const Args& args, std::string& error) {
    if (!wantCount(args, 1, 1, error)) return std::nullopt;
    auto n = ScriptTokens::integer(args[0]);
    if (!n || *n < 0 || *n > ScriptTokens::kMaxFrames) {
        error = "\"" + args[0] + "\" is not a number of frames (0 to 5184000, a day at 60 fps)";
        return std::nullopt;
    }
    // Starting at -1 makes the first call count as 0: `frames 0` ends at once, and `frames 3` ends
    // on the fourth call, three frames later.
    auto seen = std::make_shared<long long>(-1);
    return ScriptStep([n = *n, seen](ScriptRunner&) {
        return ++*seen >= n ? StepResult::done() : StepResult::again();
    });
}

std::optional<ScriptStep> parseTap(const Args& args, std::string& error) {
    auto spot = onlySpot(args, error);
    if (!spot) return std::nullopt;
    // Press in one frame, release in the next.
    auto pressedAt = std::make_shared<std::optional<Vec2>>();
    return ScriptStep([spot = *spot, pressedAt](ScriptRunner& runner) {
        InputModule* input = runner.input();
        if (!input) return noInput();
        if (!*pressedAt) {
            std::string why;
            auto p = spot.resolve(runner, why);
            if (!p) return StepResult::failed(why);
            input->pointerPressed(ScriptRunner::kFingerId, *p);
            *pressedAt = *p;
            return StepResult::again();
        }
        // Released at the point that was pressed, not where the object is now, so a button that
        // moves under the finger does not turn the tap into a drag.
        input->pointerReleased(ScriptRunner::kFingerId, **pressedAt);
        // Emptied so that the step would begin with a press if it ran again.
        pressedAt->reset();
        return StepResult::done();
    });
}

// Serves `down` and the `move` without a time. The place is resolved and used within one frame,
// and the finger stays as it is until a later `up`.
std::optional<ScriptStep> parsePress(const Args& args, std::string& error, bool down) {
    auto spot = onlySpot(args, error);
    if (!spot) return std::nullopt;
    return ScriptStep([spot = *spot, down](ScriptRunner& runner) {
        InputModule* input = runner.input();
        if (!input) return noInput();
        std::string why;
        const auto p = spot.resolve(runner, why);
        if (!p) return StepResult::failed(why);
        if (down) {
            input->pointerPressed(ScriptRunner::kFingerId, *p);
        } else {
            input->pointerMoved(ScriptRunner::kFingerId, *p);
        }
        return StepResult::done();
    });
}

// `move TO S`: the held finger glides from where it is to TO over S
// seconds, one step a frame, as a child rubs or slides slowly.
std::optional<ScriptStep> parseGlide(const Args& args, std::string& error) {
    std::size_t at = 0;
    auto to = spotFrom(args, at, error);
    if (!to) return std::nullopt;
    // Exactly one word, the time, must follow the place, however many words the place took.
    if (at + 1 != args.size()) {
        error = "takes X Y or @Name, and SECONDS to glide there";
        return std::nullopt;
    }
    auto s = seconds(args[at], error);
    if (!s) return std::nullopt;
    struct State {
        bool started = false;
        Vec2 a, b;
        double elapsed = 0;
    };
    // The glide passes through three phases: not started, target known but start not yet read
    // (elapsed below 0), and moving. With S of 1 and frames of 0.25 s, the first call resolves the
    // target and the next four move to 0.25, 0.5, 0.75 and 1.
    auto state = std::make_shared<State>();
    return ScriptStep([to = *to, s = *s, state](ScriptRunner& runner) {
        InputModule* input = runner.input();
        if (!input) return noInput();
        State& st = *state;
        if (!st.started) {
            std::string why;
            auto b = to.resolve(runner, why);
            if (!b) return StepResult::failed(why);
            // Starts in the next frame, from where a press or move queued
            // just before has put the finger.
            st = {true, {}, *b, -1};
            return StepResult::again();
        }
        // The start is read only now, once, and the same call already makes the first move, since
        // the frame's time is added just below.
        if (st.elapsed < 0) {
            st.a = Input::pointerPosition();
            st.elapsed = 0;
        }
        st.elapsed += Time::unscaledDeltaTime();
        // A time of 0 would divide by zero, so it counts as complete and the finger jumps to the
        // end in one move. Otherwise the share is capped at 1, so a long frame cannot overshoot
        // the target.
        const double t = s <= 0 ? 1.0 : std::min(1.0, st.elapsed / s);
        input->pointerMoved(ScriptRunner::kFingerId, Vec2::lerp(st.a, st.b, static_cast<float>(t)));
        // Summed frame times can stop a hair short of 1; without the tolerance the glide would
        // take one more frame.
        if (t + kEpsilon < 1.0) return StepResult::again();
        // Cleared so that another run would look up its target and starting point afresh.
        st.started = false;
        return StepResult::done();
    });
}

std::optional<ScriptStep> parseUp(const Args& args, std::string& error) {
    if (!wantCount(args, 0, 0, error)) return std::nullopt;
    return ScriptStep([](ScriptRunner& runner) {
        InputModule* input = runner.input();
        if (!input) return noInput();
        // The pointer's position is the fallback. A touch with the script's own finger id takes
        // its place, so that the release happens where that finger is even when other touches are
        // down.
        Vec2 at = Input::pointerPosition();
        for (int i = 0; i < Input::touchCount(); ++i) {
            if (Input::touch(i).fingerId == ScriptRunner::kFingerId) at = Input::touch(i).position;
        }
        input->pointerReleased(ScriptRunner::kFingerId, at);
        return StepResult::done();
    });
}

// Reads two places in turn through the same `at`, so either may be pixels or an object: `drag @Gem
// 300 200 0.5` takes one word, then two, then the time.
std::optional<ScriptStep> parseDrag(const Args& args, std::string& error) {
    std::size_t at = 0;
    auto from = spotFrom(args, at, error);
    if (!from) return std::nullopt;
    auto to = spotFrom(args, at, error);
    if (!to) return std::nullopt;
    if (at + 1 != args.size()) {
        error = "takes a start, an end and SECONDS";
        return std::nullopt;
    }
    auto s = seconds(args[at], error);
    if (!s) return std::nullopt;

    struct State {
        int stage = 0;  // 0 press, 1 moving, 2 release
        Vec2 a, b;
        double elapsed = 0;
    };
    auto state = std::make_shared<State>();
    return ScriptStep([from = *from, to = *to, s = *s, state](ScriptRunner& runner) {
        InputModule* input = runner.input();
        if (!input) return noInput();
        State& st = *state;
        if (st.stage == 0) {
            std::string why;
            auto a = from.resolve(runner, why);
            if (!a) return StepResult::failed(why);
            // Both ends are resolved before the press, so a missing target fails the step without
            // leaving a finger down. The end is fixed here too: a target that moves during the
            // drag is not followed.
            auto b = to.resolve(runner, why);
            if (!b) return StepResult::failed(why);
            st.a = *a;
            st.b = *b;
            st.elapsed = 0;
            input->pointerPressed(ScriptRunner::kFingerId, st.a);
            st.stage = 1;
            return StepResult::again();
        }
        // Each call in this stage makes one move, and the one that reaches the end still asks for
        // another frame. The release therefore comes a frame after the last move, and even a drag
        // of 0 s takes three calls: press, move, release.
        if (st.stage == 1) {
            st.elapsed += Time::unscaledDeltaTime();
            const double t = s <= 0 ? 1.0 : std::min(1.0, st.elapsed / s);
            input->pointerMoved(ScriptRunner::kFingerId,
                                Vec2::lerp(st.a, st.b, static_cast<float>(t)));
            if (t + kEpsilon >= 1.0) st.stage = 2;
            return StepResult::again();
        }
        input->pointerReleased(ScriptRunner::kFingerId, st.b);
        // Back to the press stage, so the step could run again from its start.
        st.stage = 0;
        return StepResult::done();
    });
}

std::optional<ScriptStep> parseTilt(const Args& args, std::string& error) {
    if (!wantCount(args, 2, 2, error)) return std::nullopt;
    double v[2];
    for (int i = 0; i < 2; ++i) {
        auto n = ScriptTokens::number(args[static_cast<std::size_t>(i)]);
        if (!n || *n < -1 || *n > 1) {
            error = "\"" + args[static_cast<std::size_t>(i)] + "\" is not a tilt from -1 to 1";
            return std::nullopt;
        }
        v[i] = *n;
    }
    const auto x = static_cast<float>(v[0]);
    const auto y = static_cast<float>(v[1]);
    // Completes the reading to length 1, as gravity on a device at rest: x 0.6 and y 0 give z
    // -0.8. With x and y both 1 the rest would be -1, which has no real root, so it is held at 0.
    const float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
    return ScriptStep([reading = Vec3{x, y, z}](ScriptRunner&) {
        Input::setAccelerationOverride(reading);
        return StepResult::done();
    });
}

std::optional<ScriptStep> parseNet(const Args& args, std::string& error) {
    if (!wantCount(args, 1, 1, error)) return std::nullopt;
    // The words are compared exactly, so "On" is refused while the script is read and the step
    // itself cannot meet another value.
    if (args[0] != "on" && args[0] != "off") {
        error = "takes on or off";
        return std::nullopt;
    }
    return ScriptStep([online = args[0] == "on"](ScriptRunner& runner) {
        runner.setNetwork(online);
        return StepResult::done();
    });
}

std::optional<ScriptStep> parseShot(const Args& args, std::string& error) {
    if (!wantCount(args, 1, 1, error)) return std::nullopt;
    const std::string& path = args[0];
    // Five characters leave room for at least one before the ending, so ".png" alone is refused.
    // The ending must be in lower case.
    if (path.size() < 5 || path.substr(path.size() - 4) != ".png") {
        error = "\"" + path + "\" is not a .png file";
        return std::nullopt;
    }
    // Remembers between calls that a frame has been requested: the first call asks for it and the
    // second takes the picture. Where the environment cannot be asked for frames, the picture is
    // taken in the first call.
    auto asked = std::make_shared<bool>(false);
    // `path` is a reference into the arguments here, but the capture copies the string, so the
    // step does not depend on them living on.
    return ScriptStep([path, asked](ScriptRunner& runner) {
        const auto& shoot = runner.environment().screenshot;
        if (!shoot) return StepResult::failed("no display to take a screenshot of");
        // The picture is the next frame, drawn where a window would draw it
        // (before that frame's scene change), not the state at the end of this one.
        if (const auto& request = runner.environment().requestFrame; request && !*asked) {
            request();
            *asked = true;
            return StepResult::again();
        }
        *asked = false;
        if (!shoot(path)) return StepResult::failed("could not write " + path);
        return StepResult::done();
    });
}

// Checks `seen` every frame until it holds or `timeout` seconds have passed.
ScriptStep polling(double timeout, std::function<std::optional<std::string>()> check) {
    // The clock starts at 0 on the first call, as in `wait`, so the timeout runs from when the
    // command begins.
    auto waited = std::make_shared<double>(-1);
    return [timeout, check = std::move(check), waited](ScriptRunner&) {
        *waited = *waited < 0 ? 0 : *waited + Time::unscaledDeltaTime();
        // `check` answers nullopt when all is well and otherwise says what is wrong. It runs
        // before the clock is compared, so a timeout of 0 still gets one check and a condition met
        // in the last frame passes; the message reported is the latest one.
        auto seen = check();
        if (!seen) return StepResult::done();
        if (*waited + kEpsilon >= timeout) return StepResult::failed(*seen);
        return StepResult::again();
    };
}

std::optional<ScriptStep> parseExpectScene(const Args& args, std::string& error) {
    // The time is required here, unlike in the other expectations, because its value goes into the
    // failure message.
    if (!wantCount(args, 2, 2, error)) return std::nullopt;
    auto s = seconds(args[1], error);
    if (!s) return std::nullopt;
    return polling(*s, [name = args[0], s = *s]() -> std::optional<std::string> {
        // Without an engine the scene's name is taken as empty, so the step fails with its usual
        // message after the timeout instead of reaching for an instance that is not there.
        const std::string current = Engine::exists() ? Engine::instance().sceneName() : "";
        if (current == name) return std::nullopt;
        return "the scene is \"" + current + "\", not \"" + name + "\" after " + formatSeconds(s);
    });
}

std::optional<ScriptStep> parseExpectActive(const Args& args, std::string& error, bool active) {
    if (!wantCount(args, 1, 2, error)) return std::nullopt;
    if (!checkReference(args[0], error)) return std::nullopt;
    auto timeout = optionalSeconds(args, 1, error);
    if (!timeout) return std::nullopt;
    return polling(*timeout, [ref = args[0], active]() -> std::optional<std::string> {
        // Only whether the lookup returns an object is tested, so `expect-inactive` also passes
        // for a name that matches nothing.
        const bool found = ScriptRunner::find(ref) != nullptr;
        if (found == active) return std::nullopt;
        return ref + (active ? " is not active (or does not exist)" : " is still active");
    });
}

// The first label on the object or below it, depth first.
const Text* labelOf(const Object& o) {
    // The object's own label wins over those below it. An inactive child is passed over with
    // everything under it, so a hidden caption cannot answer for a visible one.
    if (const auto* t = o.getComponent<Text>()) return t;
    for (const Object* child : o.children()) {
        if (!child->activeSelf()) continue;
        if (const Text* t = labelOf(*child)) return t;
    }
    return nullptr;
}

std::optional<ScriptStep> parseExpectText(const Args& args, std::string& error) {
    if (!wantCount(args, 2, 3, error)) return std::nullopt;
    if (!checkReference(args[0], error)) return std::nullopt;
    auto timeout = optionalSeconds(args, 2, error);
    if (!timeout) return std::nullopt;
    return polling(*timeout, [ref = args[0], want = args[1]]() -> std::optional<std::string> {
        // Looked up again on every check, since the object may appear, go or be replaced while the
        // step waits; holding the pointer between frames could leave it dangling.
        const Object* o = ScriptRunner::find(ref);
        if (!o) return ref + " is not active (or does not exist)";
        const Text* t = labelOf(*o);
        if (!t) return ref + " shows no text";
        // The whole text must match exactly, including case and spaces.
        if (t->text() == want) return std::nullopt;
        return ref + " reads \"" + t->text() + "\", not \"" + want + "\"";
    });
}

// `set @Name Kind.field VALUE`: a field of a component in play, written as
// the scene file writes it (words that are no such value are text). For a
// playthrough that needs a number other than the scene's, such as a short
// countdown.
std::optional<ScriptStep> parseSet(const Args& args, std::string& error) {
    if (!wantCount(args, 3, 3, error)) return std::nullopt;
    if (!checkReference(args[0], error)) return std::nullopt;
    // Only the dot is checked while the script is read. Whether the object has such a component
    // and field comes out when the step runs, as the object may not exist before then.
    if (args[1].find('.') == std::string::npos) {
        error = "\"" + args[1] + "\" is not Kind.field";
        return std::nullopt;
    }
    return ScriptStep([ref = args[0], target = args[1], value = args[2]](ScriptRunner&) {
        Object* o = ScriptRunner::find(ref);
        if (!o) return StepResult::failed(ref + " is not active (or does not exist)");
        // An empty answer means the field was set; anything else is the reason it was not.
        const std::string why = setField(*o, target, value, ComponentRegistry::global());
        if (!why.empty()) return StepResult::failed(why);
        return StepResult::done();
    });
}

// A file the game has written into its data folder, by its path there
// ("screenshots/screen_1280x720_0.png").
std::optional<ScriptStep> parseExpectFile(const Args& args, std::string& error) {
    if (!wantCount(args, 1, 2, error)) return std::nullopt;
    const std::filesystem::path rel(args[0]);
    // Any ".." part is refused, even in "a/../b", which would stay inside the folder: the test
    // looks at the parts and does not work out where the path leads.
    if (args[0].empty() || rel.is_absolute() ||
        std::any_of(rel.begin(), rel.end(), [](const auto& part) { return part == ".."; })) {
        error = "expect-file wants a path inside the data folder, not \"" + args[0] + "\"";
        return std::nullopt;
    }
    auto timeout = optionalSeconds(args, 1, error);
    if (!timeout) return std::nullopt;
    return polling(*timeout, [rel = args[0]]() -> std::optional<std::string> {
        const std::string path = Platform::current().dataFolder() + "/" + rel;
        std::error_code ec;
        // symlink_status looks at the entry itself, so a link to a file does not count as one, nor
        // does a folder. With the error code passed in, a missing path does not throw and is
        // simply checked again in the next frame.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
            return std::nullopt;
        }
        return "no file " + rel + " in the data folder";
    });
}

std::optional<ScriptStep> parseQuit(const Args& args, std::string& error) {
    if (!wantCount(args, 0, 0, error)) return std::nullopt;
    return ScriptStep([](ScriptRunner&) {
        // Quitting is only requested, and the step succeeds even when there is no engine to ask.
        if (Engine::exists()) Engine::instance().requestQuit();
        return StepResult::done();
    });
}

}  // namespace

// The table is built on the first call and shared from then on. Each entry turns a command's words
// into a step, or gives nullopt with a message, so wrong words are found before the step runs.
const ScriptRunner::Commands& ScriptRunner::builtInCommands() {
    static const Commands commands = {
        {"wait", parseWait},
        {"frames", parseFrames},
        {"tap", parseTap},
        {"down", [](const Args& a, std::string& e) { return parsePress(a, e, true); }},
        {"move",
         [](const Args& a, std::string& e) {
             // The number of words tells the two forms apart: `move 10 20` and `move @Gem` jump,
             // `move 10 20 1` and `move @Gem 1` glide. Two words are ambiguous without the @, as
             // they could be X Y. Other counts go to one of the two parsers, which reports them.
             const bool glide = a.size() == 3 || (a.size() == 2 && !a[0].empty() && a[0][0] == '@');
             return glide ? parseGlide(a, e) : parsePress(a, e, false);
         }},
        {"up", parseUp},
        {"drag", parseDrag},
        {"tilt", parseTilt},
        {"net", parseNet},
        {"shot", parseShot},
        {"expect-scene", parseExpectScene},
        {"expect-active",
         [](const Args& a, std::string& e) { return parseExpectActive(a, e, true); }},
        {"expect-inactive",
         [](const Args& a, std::string& e) { return parseExpectActive(a, e, false); }},
        {"expect-text", parseExpectText},
        {"tap-all", TapEverything::parseTapAll},
        {"drag-all", TapEverything::parseDragAll},
        {"expect-way-on", TapEverything::parseExpectWayOn},
        {"expect-hud-clear", HudClear::parse},
        {"set", parseSet},
        {"expect-file", parseExpectFile},
        {"quit", parseQuit},
    };
    return commands;
}

}  // namespace engine
