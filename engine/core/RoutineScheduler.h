#pragma once

#include "engine/core/FrameWake.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineId.h"

namespace engine {

class Component;

// Owns every suspended routine by id and resumes those whose wait is over,
// once per frame, in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId start(Component& owner, std::string name, Routine routine);
    void stop(RoutineId id);
    void stopNamed(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    void stopEverything();
    bool running(RoutineId id) const { return entries_.count(id.value) != 0; }
    std::size_t count() const { return entries_.size(); }

    // Says whether a routine went on from a wait.
    bool tick();
    // When the next suspended routine may go on.
    void nextWake(FrameWake& wake) const;

    // The routine whose step runs now; empty outside one.
    RoutineId current() const { return RoutineId{current_}; }
    // A fresh token for a Wake wait.
    std::uint64_t newToken() { return nextToken_++; }
    // Ends a Wake wait named by `token`. A completed one goes on at once,
    // inside the caller, as a completion callback would; anything else
    // (the awaited thing was killed) goes on at the next tick.
    void wake(RoutineId id, std::uint64_t token, bool completed);

private:
    struct Entry {
        Handle<Component> owner;
        TrackedId ownerId;
        std::string name;
        Routine::Handle root;
        bool cancelled = false;
        int executing = 0;
    };
    static bool ready(const RoutineWait& wait);
    void resume(std::uint64_t id);
    void finishIfDone(std::uint64_t id);
    void cancel(std::uint64_t id);

    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t current_ = 0;
    std::uint64_t nextToken_ = 1;
};

}  // namespace engine
