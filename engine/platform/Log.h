#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The debug log: progress lines a developer reads, never shown to the player.
// Every line goes to standard error and, once setFile() succeeded, is appended
// to that file and flushed at once so that a crash loses nothing already
// logged. Safe to call from any thread.
class Log {
public:
    using Capture = std::function<void(bool isError, std::string_view line)>;

    static void info(std::string_view line);
    // Error lines carry a prefix so they stand out in a busy log.
    static void error(std::string_view line);

    // Appends to `path` from now on; an empty path stops writing to a file.
    // Returns false (and logs why) when the file cannot be opened; the
    // previous file, if any, is closed either way.
    static bool setFile(const std::string& path);

    // Test hook: while set, lines are handed to `capture` instead of standard
    // error (the file still receives them). It is called with the log's lock
    // held, so it must not log itself.
    static void setCapture(Capture capture);
    static void clearCapture();

private:
    static void write(bool isError, std::string_view line);
};

}  // namespace engine
