#pragma once

#include <cstdint>

namespace engine {
class SceneRegistry;
}

namespace tidy {

// "11. Animal Puzzle Scene": a wooden tray in the middle holding one
// animal's pale shape, its four pieces scattered two a side, under the
// wooden rail with the back and settings buttons and the wallet.
void registerAnimalPuzzleScene(engine::SceneRegistry& registry);

struct AnimalPuzzleTuning {
    static constexpr std::int32_t kCoinsToAward = 20;
};

}  // namespace tidy
