#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace engine {

// Calls work(i) for every i below count, on up to `most` threads, the
// calling one among them, and returns once every call has. Calls must not
// touch anything that another call or the caller uses meanwhile.
template <class Work>
void parallelFor(std::size_t count, Work&& work, std::size_t most = 8) {
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
    };
    const std::size_t threads = std::min<std::size_t>(
        {count, std::max<std::size_t>(1, std::thread::hardware_concurrency()), most});
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
}

}  // namespace engine
