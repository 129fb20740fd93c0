#pragma once

#include <cstdint>

namespace engine {

// Index and generation of a live engine thing. Index 0 is never handed out,
// so a zero id is the empty handle.
struct TrackedId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const TrackedId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

// Base of everything a handle can point at (objects, components). The slot
// is released in the destructor, which bumps its generation: every handle
// made before then reads as empty from that moment.
class Tracked {
public:
    Tracked();
    // A copy is a new thing with an id of its own.
    Tracked(const Tracked&);
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    TrackedId trackedId() const { return id_; }

    // Looks a live thing up; nullptr once it is gone or for an empty id.
    static Tracked* resolve(TrackedId id);
    // Number of live tracked things, for tests and benchmarks.
    static std::uint32_t liveCount();

private:
    TrackedId id_;
};

}  // namespace engine
