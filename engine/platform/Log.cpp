/*
 * Writes prefixed log lines to standard error or a capture callback, and also to a file if one is
 * open. info() and error() both go through write(), which holds one mutex for the whole line so
 * that lines from different threads do not mix. setFile() and setCapture() change the shared state
 * under that same mutex.
 */
#include "engine/platform/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/platform/SafeFile.h"

namespace engine {

namespace {

constexpr std::string_view kInfoPrefix = "[tidytrip] ";
constexpr std::string_view kErrorPrefix = "[tidytrip] ERROR: ";

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    Log::Capture capture;
};

// Never destroyed: objects torn down at exit may still log.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

void put(std::FILE* out, bool isError, std::string_view line) {
    const std::string_view prefix = isError ? kErrorPrefix : kInfoPrefix;
    std::fwrite(prefix.data(), 1, prefix.size(), out);
    std::fwrite(line.data(), 1, line.size(), out);
    // Adds a line end only where the text lacks one, so a ready-made line does not leave a blank
    // one behind.
    if (line.empty() || line.back() != '\n') std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace

void Log::info(std::string_view line) {
    write(false, line);
}

void Log::error(std::string_view line) {
    write(true, line);
}

void Log::write(bool isError, std::string_view line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.capture) {
        s.capture(isError, line);
    } else {
        put(stderr, isError, line);
    }
    if (s.file) put(s.file, isError, line);
}

bool Log::setFile(const std::string& path) {
    // Carried out of the locked block because error() takes the same mutex, which is not
    // recursive; logging inside would deadlock.
    std::string failure;
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        if (s.file) {
            std::fclose(s.file);
            s.file = nullptr;
        }
        if (path.empty()) return true;
        // Never through a link: the log must not append to someone else's file.
        const int fd = SafeFile::openForAppend(path);
        if (fd >= 0) {
            s.file = fdopen(fd, "a");
            // Without a stream the descriptor is still ours to close; with one, fclose() closes
            // it.
            if (!s.file) close(fd);
        }
        if (!s.file) failure = "cannot open log file " + path + ": " + std::strerror(errno);
    }
    if (!failure.empty()) {
        error(failure);
        return false;
    }
    return true;
}

void Log::setCapture(Capture capture) {
    // Captures run under this lock, so once the swap is done no thread is still inside the old
    // one.
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.capture = std::move(capture);
}

void Log::clearCapture() {
    setCapture(nullptr);
}

}  // namespace engine
