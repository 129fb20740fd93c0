#pragma once

#include <string>
#include <vector>

#include "engine/media/script/ScriptStep.h"

namespace engine {

// A parsed input script: one step per command line, in order.
struct Script {
    struct Command {
        int line = 0;
        std::string text;  // the line as written, for messages
        ScriptStep step;
    };
    std::vector<Command> commands;
};

}  // namespace engine
