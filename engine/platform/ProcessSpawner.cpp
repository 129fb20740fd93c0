/*
 * Launches a program with posix_spawnp and leaves a detached thread waiting for it to end, so the
 * caller gets its answer as soon as the launch succeeds or fails.
 */
#include "engine/platform/ProcessSpawner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {

bool ProcessSpawner::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        Log::error("spawn: no program given");
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the caller's strings, which outlive the call; the null entry after them
    // marks the end of the list.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used and not errno.
        Log::error("spawn: cannot start " + argv.front() + ": " + std::strerror(rc));
        return false;
    }
    try {
        // pid is captured by value because the thread outlives this call.
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        // No thread to spare: the child stays a zombie until the game exits.
        Log::error(std::string("spawn: cannot reap ") + argv.front() + ": " + e.what());
    }
    return true;
}

}  // namespace engine
