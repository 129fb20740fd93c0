#pragma once

#include <cstdint>

namespace engine {

// Names one started routine so that it can be stopped; 0 names none.
struct RoutineId {
    std::uint64_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
