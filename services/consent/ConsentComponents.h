#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tidy {

// The consent popup's components, as scene files name them.
void registerConsentComponents(engine::ComponentRegistry& registry);

}  // namespace tidy
