#pragma once

#include <string>

namespace engine {

// Moves a file the game cannot use out of the way without deleting it, so a
// parent or support can still look at it, together with SQLite's -wal and
// -shm companions (a stale -wal next to a fresh file would be replayed into it).
class DamagedFile {
public:
    // Renames `path` to `path.broken-YYYYMMDD-HHMMSS` (plus -N if taken).
    // Returns the new name, or an empty string if the file could not be moved
    // (or did not exist). Logs what it did.
    static std::string setAside(const std::string& path);
    // A name no file has yet: `path.TAG-YYYYMMDD-HHMMSS`, plus -N if taken
    // (with or without -wal and -shm).
    static std::string freeName(const std::string& path, const std::string& tag);
};

}  // namespace engine
