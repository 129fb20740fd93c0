// One durable set (a committed, fsynced write) and one get (a read from memory)
// on the game's key-value store, in a file under the system's temp folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store/PrefsStore.h"
#include "tests/support/ScratchDir.h"

namespace {

// A store the size of a played-through game: coins, flags and a lock per item.
std::unique_ptr<engine::PrefsStore> filledStore(const ScratchDir& folder) {
    auto store = engine::PrefsStore::open(folder.file(std::string(engine::PrefsStore::kFileName)));
    std::vector<engine::PrefsStore::Change> changes;
    for (int i = 0; i < 60; ++i) changes.emplace_back("Lock_Item" + std::to_string(i), i % 2);
    changes.emplace_back("CurrentCoinAmount", 120);
    store->commit(changes);
    return store;
}

void BM_PrefsSetInt(benchmark::State& state) {
    ScratchDir folder;
    auto store = filledStore(folder);
    std::int32_t coins = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->setInt("CurrentCoinAmount", ++coins));
    }
    state.SetLabel(store->isPersistent() ? "file, synchronous=FULL" : "IN MEMORY (open failed)");
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    ScratchDir folder;
    auto store = filledStore(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt("CurrentCoinAmount"));
    }
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
