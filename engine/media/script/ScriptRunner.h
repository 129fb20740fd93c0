#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Vec2.h"
#include "engine/media/script/Script.h"
#include "engine/media/script/ScriptStep.h"

namespace engine {

class InputModule;
class Object;

// Plays an input script inside the frame loop, the way a child would play:
// taps, drags and tilts go through InputModule like real touches, and
// expectations look at what the scene shows. Each frame, after it is drawn,
// the current command gets a turn; nothing ever sleeps.
//
// Script positions are logical pixels with the origin at the top-left, y
// down, as in screenshots; they are turned into Input's bottom-left origin.
class ScriptRunner : public EngineModule {
public:
    using Args = std::vector<std::string>;
    // Checks a command's words (after its name) and makes its step, or says
    // what is wrong with them in `error`.
    using Parser = std::function<std::optional<ScriptStep>(const Args& args, std::string& error)>;
    using Commands = std::map<std::string, Parser, std::less<>>;
    enum class State { Idle, Running, Finished, Failed };

    // How the runner reaches the rest of the app; every hook may be empty.
    struct Environment {
        // Centre of an object on screen (bottom-left origin), if it is visible.
        std::function<std::optional<Vec2>(const Object&)> locate;
        std::function<bool(const std::string& path)> screenshot;
        // Asks for the next frame to be drawn as a window would show it; a
        // screenshot then waits for that frame. Empty: shots are taken at once.
        std::function<void()> requestFrame;
        // Empty: the desktop platform's reachability override.
        std::function<void(bool online)> setNetwork;
        // Empty: 1280 x 720.
        std::function<Vec2()> screenSize;
    };

    // The finger scripts press with; SDL's fingers and the mouse count from 0.
    static constexpr int kFingerId = 9;

    ScriptRunner() = default;

    void setEnvironment(Environment environment) { env_ = std::move(environment); }
    const Environment& environment() const { return env_; }

    // Adds (or replaces) a command; register before parsing.
    void addCommand(std::string name, Parser parser);
    // With the built-in commands and the added ones. A bad line gives
    // nullopt and an error "line N: ...".
    std::optional<Script> parseScript(std::string_view text, std::string& error) const;
    // Built-in commands only, or with `extra` as well.
    static std::optional<Script> parse(std::string_view text, std::string& error);
    static std::optional<Script> parse(std::string_view text, std::string& error,
                                       const Commands& extra);
    static const Commands& builtInCommands();

    void start(Script script);
    State state() const { return state_; }
    bool running() const { return state_ == State::Running; }
    // "line N (text): what was seen" once a command failed.
    const std::string& failure() const { return failure_; }

    void endFrame() override;
    // A running script takes its turn every frame.
    void wake(FrameWake& wake) const override {
        if (running()) wake.atOnce();
    }

    // For commands.
    InputModule* input() const;
    Vec2 screenSize() const;
    Vec2 fromScript(Vec2 topLeft) const;
    // "@Name" or "@Name#k": the k-th active object of that name in the
    // current scene or among those kept across loads, depth first.
    static Object* find(std::string_view reference);
    // Its centre on screen; nullopt with the reason in `error`.
    std::optional<Vec2> locate(std::string_view reference, std::string& error) const;
    void setNetwork(bool online) const;

private:
    Environment env_;
    Commands added_;
    Script script_;
    std::size_t current_ = 0;
    State state_ = State::Idle;
    std::string failure_;
};

}  // namespace engine
