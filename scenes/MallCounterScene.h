#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

void registerMallCounterScene(engine::SceneRegistry& registry);

}  // namespace tidy
