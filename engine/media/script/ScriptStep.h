#pragma once

#include <functional>
#include <string>

namespace engine {

class ScriptRunner;

// What a script command says after one frame's turn.
struct StepResult {
    enum class Kind { Done, Again, Failed };
    Kind kind = Kind::Done;
    std::string message;  // what was seen, for Failed

    static StepResult done() { return {Kind::Done, {}}; }
    static StepResult again() { return {Kind::Again, {}}; }
    static StepResult failed(std::string message) { return {Kind::Failed, std::move(message)}; }
};

// A parsed command, called once a frame (after the frame is drawn) until it
// is done or fails. It may keep its own state between calls.
using ScriptStep = std::function<StepResult(ScriptRunner&)>;

}  // namespace engine
