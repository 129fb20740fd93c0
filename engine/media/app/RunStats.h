#pragma once

#include <cstdint>
#include <cstdio>

namespace engine {

// The figures `--stats` prints, one line each, for a person or a script:
//   stats first-frame-ms=123.4      from process start to the first frame shown
//   stats second=3 frames=60 cpu-ms=41.2   each whole second of the run
//   stats peak-rss-kb=91234         at exit
// Kept free of the engine so that a bare SDL program can print the same.
class RunStats {
public:
    explicit RunStats(std::FILE* out = stdout);

    // Once per loop pass, with the number of frames shown so far.
    void tick(std::uint64_t framesShown);
    // Prints the peak memory (a last part-second is left out).
    void finish();

    // Seconds since the process started.
    static double sinceStart();
    static double cpuSeconds();
    static long peakRssKb();

private:
    std::FILE* out_;
    bool firstShown_ = false;
    int second_ = 0;
    double secondStart_ = 0;
    double cpuAtSecond_ = 0;
    std::uint64_t framesAtSecond_ = 0;
};

}  // namespace engine
