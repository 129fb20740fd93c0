/*
 * Turns script text into a list of steps and plays them from the frame loop. Parsing goes line by
 * line: a line is split into words, its first word picks a parser, and that parser's step is
 * stored with the line number and text for later messages. start() loads the result, and
 * endFrame() then calls steps until one wants another frame, fails or the list runs out. The
 * remaining methods serve the steps, turning script positions and "@Name" references into screen
 * positions and switching the network.
 */
#include "engine/media/script/ScriptRunner.h"

#include "engine/core/Engine.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/script/ScriptTokens.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Log.h"
#include "engine/platform/TestPlatform.h"

namespace engine {

void ScriptRunner::addCommand(std::string name, Parser parser) {
    added_[std::move(name)] = std::move(parser);
}

std::optional<Script> ScriptRunner::parseScript(std::string_view text, std::string& error) const {
    return parse(text, error, added_);
}

std::optional<Script> ScriptRunner::parse(std::string_view text, std::string& error) {
    return parse(text, error, Commands{});
}

// The first bad line ends the parse, so no partly parsed script is returned; `error` is written
// only on failure.
std::optional<Script> ScriptRunner::parse(std::string_view text, std::string& error,
                                          const Commands& extra) {
    Script script;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // On the last line `end` is text.size(), so this goes one past it and ends the loop. For
        // "a\nb", pos goes 0, 2, 4 against a size of 3.
        pos = end + 1;
        ++lineNumber;

        std::string why;
        auto words = ScriptTokens::split(line, why);
        if (!words) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        // Blank and comment lines make no command but were counted above, so reported numbers
        // match the source text.
        if (words->empty()) continue;
        const std::string name = words->front();
        const Args args(words->begin() + 1, words->end());
        const Parser* parser = nullptr;
        // Added commands are looked up first, which lets one replace a built-in of the same name.
        if (auto it = extra.find(name); it != extra.end()) {
            parser = &it->second;
        } else if (auto b = builtInCommands().find(name); b != builtInCommands().end()) {
            parser = &b->second;
        }
        if (!parser) {
            error = "line " + std::to_string(lineNumber) + ": unknown command \"" + name + "\"";
            return std::nullopt;
        }
        auto step = (*parser)(args, why);
        if (!step) {
            error = "line " + std::to_string(lineNumber) + ": " + name + ": " + why;
            return std::nullopt;
        }
        script.commands.push_back({lineNumber, std::string(line), std::move(*step)});
    }
    return script;
}

void ScriptRunner::start(Script script) {
    script_ = std::move(script);
    current_ = 0;
    failure_.clear();
    state_ = State::Running;
}

// A step that is done lets the next one run in the same frame, so several quick commands can share
// one. Again leaves current_ alone, and the same step is called next frame.
void ScriptRunner::endFrame() {
    while (state_ == State::Running) {
        if (current_ >= script_.commands.size()) {
            state_ = State::Finished;
            Log::info("script: finished");
            return;
        }
        Script::Command& command = script_.commands[current_];
        StepResult result = command.step(*this);
        if (result.kind == StepResult::Kind::Again) return;
        if (result.kind == StepResult::Kind::Failed) {
            failure_ = "line " + std::to_string(command.line) + " (" + command.text +
                       "): " + result.message;
            state_ = State::Failed;
            Log::error("script: " + failure_);
            return;
        }
        ++current_;
        // Checked after each completed step, so commands behind a quit don't run in this same
        // loop.
        if (Engine::exists() && Engine::instance().quitRequested()) {
            state_ = State::Finished;  // a quit ends the script where it stands
        }
    }
}

InputModule* ScriptRunner::input() const {
    return Engine::exists() ? Engine::instance().module<InputModule>() : nullptr;
}

Vec2 ScriptRunner::screenSize() const {
    return env_.screenSize ? env_.screenSize() : Vec2{1280, 720};
}

// Flips y only: on a screen 720 high, y = 100 from the top becomes 620 from the bottom.
Vec2 ScriptRunner::fromScript(Vec2 topLeft) const {
    return {topLeft.x, screenSize().y - topLeft.y};
}

Object* ScriptRunner::find(std::string_view reference) {
    if (!Engine::exists() || reference.size() < 2 || reference.front() != '@') return nullptr;
    std::string_view name = reference.substr(1);
    long long index = 1;
    // A suffix counts only if it is a whole number from 1 up: "@Door#2" seeks the second "Door",
    // while "@Door#x" and "@Door#0" seek the first object with that full name, '#' included.
    if (auto hash = name.rfind('#'); hash != std::string_view::npos) {
        auto n = ScriptTokens::integer(std::string(name.substr(hash + 1)));
        if (n && *n >= 1) {
            index = *n;
            name = name.substr(0, hash);
        }
    }
    auto all = Engine::instance().scene().findAll(name);
    if (index > static_cast<long long>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(index - 1)];
}

// With no locate hook set, an object that was found is still reported as not on screen.
std::optional<Vec2> ScriptRunner::locate(std::string_view reference, std::string& error) const {
    Object* object = find(reference);
    if (!object) {
        error = "no active object " + std::string(reference);
        return std::nullopt;
    }
    std::optional<Vec2> centre = env_.locate ? env_.locate(*object) : std::nullopt;
    if (!centre) error = std::string(reference) + " is not on screen";
    return centre;
}

// The environment's hook wins over both platforms. When nothing can switch, this only logs, so the
// calling step isn't told.
void ScriptRunner::setNetwork(bool online) const {
    if (env_.setNetwork) {
        env_.setNetwork(online);
        return;
    }
    if (auto* desktop = dynamic_cast<DesktopPlatform*>(&Platform::current())) {
        desktop->setReachabilityOverride(online
                                             ? std::optional(Platform::Reachability::LocalNetwork)
                                             : std::optional(Platform::Reachability::NotReachable));
        return;
    }
    if (auto* test = dynamic_cast<TestPlatform*>(&Platform::current())) {
        test->setReachability(online ? Platform::Reachability::LocalNetwork
                                     : Platform::Reachability::NotReachable);
        return;
    }
    Log::error("script: this platform cannot switch the network");
}

}  // namespace engine
