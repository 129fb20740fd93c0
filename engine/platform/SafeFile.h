#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Files that come from outside the game (settings, scripts) and files the
// game writes (screenshots, the log). What is read must be a regular file of
// a sane size: a folder, a device such as /dev/zero or a pipe would abort,
// hang or fill memory. What is written never goes through a symbolic link,
// so a link planted in the data folder cannot make the game overwrite
// something else. Nothing here throws.
class SafeFile {
public:
    // The whole file, or nullopt with the reason in `error`, worded to follow
    // the file's name ("is a directory", "is larger than ..."). A missing file says "does not
    // exist" and sets `missing`, so callers can fall back quietly for that one case.
    static std::optional<std::string> read(const std::string& path, std::size_t maxBytes,
                                           std::string& error, bool* missing = nullptr);

    // Opens `path` for appending, creating it if needed, without following a
    // link; -1 (with errno set) if it is a link or cannot be opened.
    static int openForAppend(const std::string& path);

    // Writes a new file through `fill` (given a temporary path next to
    // `path`), then renames it over `path`: a reader never sees half a file
    // and a link at `path` is replaced, not followed. The temporary file is
    // removed when `fill` fails.
    static bool writeReplacing(const std::string& path,
                               const std::function<bool(const std::string& tempPath)>& fill,
                               std::string& error);

    // Writes `name` inside `folder` through `fill` (given an open file):
    // the folder is opened without following a link, the file is made new
    // beside its final name (never through a link) and renamed into place
    // within that same folder, so nothing can lead the write elsewhere. A
    // name with a '/' (or "." or "..") is refused. The partial file is
    // removed when anything fails, and `error` says why.
    static bool writeIntoFolder(const std::string& folder, const std::string& name,
                                const std::function<bool(std::FILE* file)>& fill,
                                std::string& error);
};

}  // namespace engine
