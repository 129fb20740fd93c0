// What one analytics report costs: the part the frame pays (build the event,
// queue it, wake the writer) and the whole trip until the row is on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/platform/Log.h"
#include "services/analytics/AnalyticsReporter.h"
#include "services/analytics/SqliteAnalyticsService.h"

namespace {

namespace fs = std::filesystem;

struct AnalyticsFile {
    fs::path dir = fs::temp_directory_path() / ("tt_bench_analytics_" + std::to_string(::getpid()));
    tidy::SqliteAnalyticsService* service = nullptr;

    AnalyticsFile() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Each report writes a debug line; the log is not what is measured.
        engine::Log::setCapture([](bool, std::string_view) {});
        auto s =
            std::make_unique<tidy::SqliteAnalyticsService>((dir / "analytics.sqlite").string());
        service = s.get();
        tidy::AnalyticsService::install(std::move(s));
    }
    ~AnalyticsFile() {
        tidy::AnalyticsService::install(nullptr);
        engine::Log::clearCapture();
        fs::remove_all(dir);
    }
};

using tidy::analyticsGameEvents;
using tidy::AnalyticsReporter;
using tidy::analyticsScenes;

void BM_ReportOnTheFrame(benchmark::State& state) {
    AnalyticsFile file;
    int n = 0;
    for (auto _ : state) {
        AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene,
                                       "4. Hotel Lobby Scene");
        // Keep the queue short, as a real frame rate would, outside the timing.
        if (++n % 256 == 0) {
            state.PauseTiming();
            file.service->waitIdle();
            state.ResumeTiming();
        }
    }
    file.service->waitIdle();
}
BENCHMARK(BM_ReportOnTheFrame);

void BM_ReportUntilOnDisk(benchmark::State& state) {
    AnalyticsFile file;
    for (auto _ : state) {
        AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene,
                                       "4. Hotel Lobby Scene");
        file.service->waitIdle();
    }
}
BENCHMARK(BM_ReportUntilOnDisk)->UseRealTime();

}  // namespace
