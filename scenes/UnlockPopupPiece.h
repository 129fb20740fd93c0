#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class ItemUnlockingScript;

// The unlock popup ("UnlockPopUp": panel children "UnlockText",
// "UnlockButton", "CrossButton", "MinigameButton") and the not-enough-coins
// popup ("NotEnoughCoinPopUp" with "OkButton"), wired to an
// ItemUnlockingScript; and the locks that open them.
class UnlockPopupPiece {
public:
    // Prices a child can reach: the starter coins buy one cheap item, and a
    // won minigame or two pays for a dearer one.
    static constexpr std::int32_t kCheapPrice = 60;
    static constexpr std::int32_t kPrice = 90;
    static constexpr std::int32_t kDearPrice = 120;

    struct Popups {
        engine::Object& unlockPopUp;
        engine::Object& notEnoughCoinPopUp;
    };

    // Both popups, inactive, on top of what the canvas holds so far.
    static Popups add(engine::Scene& scene, engine::Object& canvas, ItemUnlockingScript& script);

    // A lock badge button over an interface item (a button with an image),
    // made its child at `offset` px; the item is set to its locked look.
    // `lockName` is the store key: unique across the game.
    static engine::Object& addLock(engine::Scene& scene, ItemUnlockingScript& script,
                                   engine::Object& item, std::string lockName, std::int32_t price,
                                   std::string text, engine::Vec2 offset = {});
    // A lock badge sprite with a collider over a world item (one with a 2D
    // collider), a top-level object placed on the item.
    static engine::Object& addWorldLock(engine::Scene& scene, ItemUnlockingScript& script,
                                        engine::Object& item, std::string lockName,
                                        std::int32_t price, std::string text,
                                        engine::Vec2 offset = {});

    // "60 coins": the popup's text for a price.
    static std::string priceText(std::int32_t price);
};

}  // namespace tidy
