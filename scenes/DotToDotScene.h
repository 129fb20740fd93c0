#pragma once

#include <cstdint>

namespace engine {
class SceneRegistry;
}

namespace tidy {

// "12. Dot To Dot Scene": a sheet of paper taped to the wall with one
// animal's numbered dots on it, the pencil on its mat at the right, under
// the wooden rail with the back and settings buttons and the wallet.
void registerDotToDotScene(engine::SceneRegistry& registry);

struct DotToDotTuning {
    static constexpr std::int32_t kCoinsToAward = 20;
};

}  // namespace tidy
