#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The HUD lock: switches a scene's heads-up buttons and images off as one
// group while a popup, a dialogue or an animation runs, and back on after.
// It remembers what was already off when the lock was taken, so the unlock
// puts back exactly the earlier state. It also decides whether the scene
// tracks more than one finger.
class EnableDisableItems : public engine::Component {
public:
    static void declareFields(engine::FieldTable<EnableDisableItems>& t);

    static inline engine::Handle<EnableDisableItems> instance;

    // Each carries a button and an image.
    std::vector<engine::Handle<engine::Object>> buttons;
    std::vector<std::int32_t> buttonsWhichAreFalse;
    std::vector<engine::Handle<engine::Object>> uiImages;
    std::vector<std::int32_t> uiImagesWhichAreFalse;
    bool disableMutliTouch = true;

    void DisableInteractiveItems();
    void EnableInteractiveItems();

protected:
    void start() override;
};

}  // namespace tidy
