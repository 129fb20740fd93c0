#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace engine {

// A developer's trace of where memory goes, one line per frame, turned on
// with TT_MEMORY_LOG=FILE: resident memory (heap and anonymous against
// mapped files), the process's high-water mark, and the allocator's own
// count of what is in use and what it keeps free. Each scene change also
// writes the allocator's per-arena report, so that a peak can be laid
// beside the scene that made it.
class MemoryLog {
public:
    // Empty when the switch is off.
    static std::unique_ptr<MemoryLog> fromEnvironment();

    explicit MemoryLog(std::FILE* out);
    ~MemoryLog();
    MemoryLog(const MemoryLog&) = delete;
    MemoryLog& operator=(const MemoryLog&) = delete;

    // Once per loop pass.
    void frame(const std::string& scene);

private:
    std::FILE* out_;
    long frame_ = 0;
    long sceneFrame_ = -10;
    std::string scene_;
};

}  // namespace engine
