// One durable set (a committed, fsynced write) and one get (a read from memory)
// on the game's key-value store, in a file under the system's temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/PrefsStore.h"

namespace {

class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tt-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~StoreFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string file() const { return path_ + "/prefs.sqlite"; }

private:
    std::string path_;
};

// A store the size of a played-through game: coins, flags and a lock per item.
std::unique_ptr<engine::PrefsStore> filledStore(const StoreFolder& folder) {
    auto store = engine::PrefsStore::open(folder.file());
    std::vector<engine::PrefsStore::Change> changes;
    for (int i = 0; i < 60; ++i) changes.emplace_back("Lock_Item" + std::to_string(i), i % 2);
    changes.emplace_back("CurrentCoinAmount", 120);
    store->commit(changes);
    return store;
}

void BM_PrefsSetInt(benchmark::State& state) {
    StoreFolder folder;
    auto store = filledStore(folder);
    std::int32_t coins = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->setInt("CurrentCoinAmount", ++coins));
    }
    state.SetLabel(store->isPersistent() ? "file, synchronous=FULL" : "IN MEMORY (open failed)");
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    StoreFolder folder;
    auto store = filledStore(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt("CurrentCoinAmount"));
    }
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
