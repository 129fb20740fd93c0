#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace tidy {

// Hands work from any thread to the main thread: SDK threads post, the main
// thread runs everything posted so far, in order, once per frame.
class AdEventQueue {
public:
    void post(std::function<void()> work);
    // Main thread only. Work posted while it runs waits for the next call.
    void dispatch();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace tidy
