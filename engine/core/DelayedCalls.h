#pragma once

#include "engine/core/FrameWake.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;

// Calls made by name after a delay in game time ("NextText" in 0.5 s). A
// call is dropped when its component is destroyed or it is cancelled.
class DelayedCalls {
public:
    void add(Component& owner, std::string name, double delay, double repeatRate,
             std::function<void()> call);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool pending(const Component& owner, std::string_view name) const;
    void clear() { calls_.clear(); }
    std::size_t count() const { return calls_.size(); }

    // Says whether a call was made.
    bool tick();
    // When the next call is due.
    void nextWake(FrameWake& wake) const;

private:
    struct Call {
        std::uint64_t id;
        Handle<Component> owner;
        TrackedId ownerId;
        std::string name;
        double due;
        double repeatRate;  // 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
