#include "engine/media/app/RunStats.h"

#include <sys/resource.h>

#include <chrono>

namespace engine {

namespace {

// Taken while the program's globals are set up, before main runs: close
// enough to the process start for a start-up figure.
const auto gStart = std::chrono::steady_clock::now();

}  // namespace

RunStats::RunStats(std::FILE* out) : out_(out) {
    secondStart_ = sinceStart();
    cpuAtSecond_ = cpuSeconds();
}

double RunStats::sinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

double RunStats::cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

long RunStats::peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;  // kilobytes on Linux
}

void RunStats::tick(std::uint64_t framesShown) {
    const double now = sinceStart();
    if (!firstShown_ && framesShown > 0) {
        firstShown_ = true;
        std::fprintf(out_, "stats first-frame-ms=%.1f\n", now * 1000.0);
        std::fflush(out_);
    }
    // A long sleep may end several seconds at once: the frames and CPU of
    // the whole gap go to its last second, the others read zero.
    while (now - secondStart_ >= 1.0) {
        secondStart_ += 1.0;
        ++second_;
        const bool last = now - secondStart_ < 1.0;
        const double cpu = last ? cpuSeconds() : cpuAtSecond_;
        const std::uint64_t frames = last ? framesShown : framesAtSecond_;
        std::fprintf(out_, "stats second=%d frames=%llu cpu-ms=%.1f\n", second_,
                     static_cast<unsigned long long>(frames - framesAtSecond_),
                     (cpu - cpuAtSecond_) * 1000.0);
        cpuAtSecond_ = cpu;
        framesAtSecond_ = frames;
        std::fflush(out_);
    }
}

void RunStats::finish() {
    std::fprintf(out_, "stats peak-rss-kb=%ld\n", peakRssKb());
    std::fflush(out_);
}

}  // namespace engine
