#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

class EnableDisableItems;

// The economy's test scene, where the wallet, the locks and the video offer
// are tried before real scenes use them. Opened straight from the command
// line it has no main menu before it, so it brings what the menu would have
// started; it also wiggles a toy that is tapped and pays as a won minigame.
class EconomyTestBench : public engine::Component {
public:
    static void declareFields(engine::FieldTable<EconomyTestBench>& t);

    // What Earn pays.
    std::int32_t earned = 30;
    // Locked while the counter counts a payout.
    engine::Handle<EnableDisableItems> hud;

    // A toy's answer to a tap once it is the child's.
    void Wiggle(engine::Object& toy);
    // A minigame's payout: the HUD stays locked until the counter has
    // finished.
    void Earn();

protected:
    void awake() override;
};

}  // namespace tidy
