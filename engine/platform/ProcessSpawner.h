#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts a helper program without a shell, so no argument is ever parsed as
// shell syntax. The child is reaped in the background: the game never waits
// for it and leaves no zombie behind.
class ProcessSpawner {
public:
    // argv[0] is looked up in PATH. Returns false (logged) if it cannot start.
    static bool spawnDetached(const std::vector<std::string>& argv);
};

}  // namespace engine
