#pragma once

#include <string>

namespace engine {

// One thing wrong with a scene file: where, which field, and what.
struct SceneError {
    std::string file;
    int line = 0;
    std::string where;  // object path and component.field, when known
    std::string message;

    std::string text() const {
        std::string s = file + ":" + std::to_string(line) + ": ";
        if (!where.empty()) s += where + ": ";
        return s + message;
    }
};

}  // namespace engine
