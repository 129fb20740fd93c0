/*
 * Samples the process's memory from /proc/self and, with glibc, from the allocator, and writes it
 * as text. fromEnvironment() opens the file and passes it to a MemoryLog, which owns it and closes
 * it when destroyed. frame() writes one line per call and adds longer reports around scene
 * changes. Figures that cannot be had stay 0.
 */
#include "engine/media/app/MemoryLog.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

struct Resident {
    // In kB, as the kernel prints them.
    long rss = 0, hwm = 0, anon = 0, file = 0, shmem = 0;
};

Resident readStatus() {
    Resident r;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return r;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long value = 0;
        // The space in each format also matches the tab and padding after the colon. A line fits
        // one label at most.
        if (std::sscanf(line, "VmRSS: %ld", &value) == 1) r.rss = value;
        if (std::sscanf(line, "VmHWM: %ld", &value) == 1) r.hwm = value;
        if (std::sscanf(line, "RssAnon: %ld", &value) == 1) r.anon = value;
        if (std::sscanf(line, "RssFile: %ld", &value) == 1) r.file = value;
        if (std::sscanf(line, "RssShmem: %ld", &value) == 1) r.shmem = value;
    }
    std::fclose(f);
    return r;
}

// Every mapping with more than a megabyte resident: where it comes from,
// its size and what of it is resident.
void writeMappings(std::FILE* out) {
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return;
    char line[512];
    char name[512] = "";
    long size = 0;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long from = 0, to = 0;
        long value = 0;
        char path[400] = "";
        // A mapping's heading starts with its address range; the field lines that follow belong to
        // it. A range of 1000-5000 is 0x4000 bytes, so size becomes 16 kB. A heading without a
        // path is named [anon].
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %399s", &from, &to, path) >= 2 &&
            std::strchr(line, '-') < std::strchr(line, ' ')) {
            std::snprintf(name, sizeof name, "%s", path[0] ? path : "[anon]");
            size = static_cast<long>((to - from) / 1024);
        } else if (std::sscanf(line, "Rss: %ld", &value) == 1 && value > 1024) {
            std::fprintf(out, "# map %s size=%ld rss=%ld\n", name, size, value);
        }
    }
    std::fclose(f);
}

}  // namespace

std::unique_ptr<MemoryLog> MemoryLog::fromEnvironment() {
    const char* path = std::getenv("TT_MEMORY_LOG");
    if (!path || !*path) return nullptr;
    std::FILE* f = std::fopen(path, "w");
    if (!f) {
        std::fprintf(stderr, "tidytrip: TT_MEMORY_LOG: cannot write %s\n", path);
        return nullptr;
    }
    return std::make_unique<MemoryLog>(f);
}

MemoryLog::MemoryLog(std::FILE* out) : out_(out) {
    std::fprintf(out_,
                 "# frame rss hwm anon file shmem | heap: arena-kb mmap-kb in-use-kb free-kb "
                 "top-free-kb | scene\n");
}

MemoryLog::~MemoryLog() {
    std::fclose(out_);
}

void MemoryLog::frame(const std::string& scene) {
    const Resident r = readStatus();
    long arena = 0, mapped = 0, used = 0, kept = 0, top = 0;
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    // The allocator counts in bytes; dividing brings its figures to the kB of the others.
    arena = static_cast<long>(m.arena / 1024);
    mapped = static_cast<long>(m.hblkhd / 1024);
    used = static_cast<long>(m.uordblks / 1024);
    kept = static_cast<long>(m.fordblks / 1024);
    top = static_cast<long>(m.keepcost / 1024);
#endif
    std::fprintf(out_, "%ld %ld %ld %ld %ld %ld | %ld %ld %ld %ld %ld | %s\n", frame_, r.rss, r.hwm,
                 r.anon, r.file, r.shmem, arena, mapped, used, kept, top, scene.c_str());
    // Holds on the first pass of a new scene and on the one after: a change at frame 120 writes
    // the mappings at 120 and 121. scene_ must still be the old name here, so it is updated below.
    if (scene != scene_ || frame_ == sceneFrame_ + 1) {
        writeMappings(out_);
    }
    if (scene != scene_) {
        scene_ = scene;
        sceneFrame_ = frame_;
#if defined(__GLIBC__)
        std::fprintf(out_, "# arenas at frame %ld\n", frame_);
        std::fflush(out_);
        malloc_info(0, out_);
#endif
    }
    ++frame_;
}

}  // namespace engine
