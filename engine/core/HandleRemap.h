#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/core/Tracked.h"

namespace engine {

// Old id -> new id for everything copied by one clone, keyed by old index.
using HandleRemap = std::unordered_map<std::uint32_t, std::pair<TrackedId, TrackedId>>;

}  // namespace engine
