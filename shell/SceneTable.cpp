/*
 * Turns scene numbers into names and back through one array, where a scene's number is its
 * position.
 */
#include "shell/SceneTable.h"

namespace tidy {

// The order must match the constants in the header. The printed number is one higher than the
// index: "4. Hotel Lobby Scene" is number 3.
const std::array<std::string_view, SceneTable::kCount> SceneTable::kNames = {
    "1. Main Menu Scene",          "2. Selection Scene",      "3. Hotel Outside Scene",
    "4. Hotel Lobby Scene",        "5. Hotel Room Scene",     "6. Mall Shopping Scene",
    "7. Mall Counter Scene",       "8. Dress Up Scene",       "9. Minigame Selection Scene",
    "10. Ball Labyrinth Scene",    "11. Animal Puzzle Scene", "12. Dot To Dot Scene",
    "13. Car Rush Minigame Scene",
};

std::string_view SceneTable::name(std::int32_t number) {
    return isValid(number) ? kNames[static_cast<std::size_t>(number)] : std::string_view{};
}

std::int32_t SceneTable::number(std::string_view name) {
    for (std::int32_t i = 0; i < kCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

}  // namespace tidy
