#pragma once

#include <cstdint>

namespace tidy {

// The banner state the game wants.
enum class BannerStatus : std::int32_t { Show, Hide };
// The two banner positions.
enum class AMPosition : std::int32_t { Top, Bottom };

}  // namespace tidy
