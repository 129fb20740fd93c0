/*
 * Builds the two popups of the coin shop and the lock badges that lead to them, and wires them to
 * an ItemUnlockingScript. add makes the popups, binds their buttons to the script's methods and
 * stores both popups in the script. addLock and addWorldLock make a badge for an interface item or
 * a world item, and both pass through enlist, which records the lock in the script's lists and
 * shuts the item. The script holds the state; this code keeps none.
 */
#include "scenes/UnlockPopupPiece.h"

#include "economy/ItemUnlockingScript.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/CircleCollider2D.h"
#include "scenes/ButtonPiece.h"
#include "scenes/EconomyPopupPiece.h"
#include "scenes/SceneKit.h"

namespace tidy {

namespace {

using Script = engine::Handle<ItemUnlockingScript>;

// Binds a button to one of the script's methods. The button must already carry a Button component,
// since the result is used unchecked. The handle is looked up at each click, so a popup that
// outlives the script goes quiet.
void onClick(engine::Object& button, Script script, void (ItemUnlockingScript::*handler)()) {
    button.getComponent<engine::Button>()->onClick.bind([script, handler] {
        if (auto* s = script.get()) (s->*handler)();
    });
}

// Lists a lock with the item it holds shut and that item's price and
// words, and shuts the item.
void enlist(ItemUnlockingScript& script, engine::Object& lock, engine::Object& item,
            std::int32_t price, std::string text) {
    // The four lists run in parallel: the same index must give a lock, its item, its price and its
    // text. Anything that adds or removes an entry has to do so in all four, or later locks would
    // get another item's price.
    script.lockButton.emplace_back(lock);
    script.toUnlockItem.emplace_back(item);
    script.amountRequiredToUnlock.push_back(price);
    script.unlockingText.push_back(std::move(text));
    ItemUnlockingScript::setItemUnlocked(item, false);
}

// World art shows at about 0.7 of its size; this keeps the badge a
// finger's width (about 104 px) across.
constexpr float kWorldLockScale = 1.4f;

}  // namespace

// Only exactly 1 takes the singular: 1 gives "1 coin", while 0 gives "0 coins" and 60 gives "60
// coins".
std::string UnlockPopupPiece::priceText(std::int32_t price) {
    return std::to_string(price) + (price == 1 ? " coin" : " coins");
}

UnlockPopupPiece::Popups UnlockPopupPiece::add(engine::Scene& scene, engine::Object& canvas,
                                               ItemUnlockingScript& script) {
    const Script handle = script.handleAs<ItemUnlockingScript>();

    engine::Object& unlock =
        EconomyPopupPiece::add(scene, canvas, "UnlockPopUp", "eco_popup_unlock", {610, 468});
    engine::Object& panel = EconomyPopupPiece::panel(unlock);
    // Panel children 0 to 3 are read by position: text, unlock, cross, minigame.
    EconomyPopupPiece::text(scene, panel, "UnlockText", {0, 33}, {520, 70}, "", 46);
    // These children must be added in this order, with no other panel child put between them; the
    // title comes after all four so as not to shift them.
    engine::Object& unlockButton =
        ButtonPiece::add(scene, panel, "UnlockButton", EconomyPopupPiece::fromArt({-80, 136}),
                         ButtonPiece::Shape::Pill, "green", "ui_icon_unlock");
    // The padlock and a coin side by side: "open it with coins".
    if (engine::Object* icon = unlockButton.findChild("Icon")) {
        // Moved 45 px left to make room for the coin 45 px right, so the pair stays centred on the
        // button. If there is no icon, the coin is still added.
        icon->transform().setLocalPosition({-45, 4, 0});
    }
    // The coin is a child of the button, not of the panel, so it does not upset the panel's child
    // positions.
    engine::Object& coin = SceneKit::uiObject(scene, unlockButton, "Coin", {45, 4}, {76, 76});
    // The coin lets taps through to the button under it.
    coin.addComponent<engine::Image>("ui_icon_coin").setRaycastTarget(false);
    engine::Object& cross =
        ButtonPiece::add(scene, panel, "CrossButton", EconomyPopupPiece::fromArt({280, -179}),
                         ButtonPiece::Shape::RoundSmall, "coral", "ui_icon_cross");
    engine::Object& minigame =
        ButtonPiece::add(scene, panel, "MinigameButton", EconomyPopupPiece::fromArt({150, 136}),
                         ButtonPiece::Shape::Round, "sky", "ui_icon_more_games");
    EconomyPopupPiece::text(scene, panel, "Title", {0, -197}, {360, 60}, "Unlock?", 44);
    onClick(unlockButton, handle, &ItemUnlockingScript::UnlockButtonPressed);
    onClick(cross, handle, &ItemUnlockingScript::CrossButton);
    onClick(minigame, handle, &ItemUnlockingScript::MinigameButtonPressed);

    // A second popup with its own panel and button, added after the first and so above it on the
    // canvas.
    engine::Object& noCoins = EconomyPopupPiece::add(scene, canvas, "NotEnoughCoinPopUp",
                                                     "eco_popup_nocoins", {570, 468});
    engine::Object& noCoinsPanel = EconomyPopupPiece::panel(noCoins);
    EconomyPopupPiece::text(scene, noCoinsPanel, "NotEnoughText", {0, 57}, {480, 90},
                            "Not enough coins yet!", 42);
    engine::Object& ok =
        ButtonPiece::add(scene, noCoinsPanel, "OkButton", EconomyPopupPiece::fromArt({0, 141}),
                         ButtonPiece::Shape::Pill, "green", "ui_icon_tick");
    EconomyPopupPiece::text(scene, noCoinsPanel, "Title", {0, -197}, {360, 60}, "Oops!", 44);
    onClick(ok, handle, &ItemUnlockingScript::OkButtonPressed);

    // The script reaches both popups through these handles, so add has to run before a lock can
    // open anything.
    script.unlockPopUp = engine::Handle<engine::Object>(unlock);
    script.notEnoughCoinPopUp = engine::Handle<engine::Object>(noCoins);
    return {unlock, noCoins};
}

engine::Object& UnlockPopupPiece::addLock(engine::Scene& scene, ItemUnlockingScript& script,
                                          engine::Object& item, std::string lockName,
                                          std::int32_t price, std::string text,
                                          engine::Vec2 offset) {
    engine::Object& lock = SceneKit::uiObject(scene, item, std::move(lockName), offset, {106, 110});
    lock.addComponent<engine::Image>("eco_lock_badge");
    auto& button = lock.addComponent<engine::Button>();
    const Script handle = script.handleAs<ItemUnlockingScript>();
    // The click has to tell the script which lock was tapped, so it carries a handle to the lock
    // itself next to the one to the script.
    const engine::Handle<engine::Object> self(lock);
    button.onClick.bind([handle, self] {
        // Both must still exist: the lock or the script may have been destroyed since the button
        // was bound.
        if (handle && self) handle->DisplayUnlockPopUp(*self);
    });
    enlist(script, lock, item, price, std::move(text));
    return lock;
}

engine::Object& UnlockPopupPiece::addWorldLock(engine::Scene& scene, ItemUnlockingScript& script,
                                               engine::Object& item, std::string lockName,
                                               std::int32_t price, std::string text,
                                               engine::Vec2 offset) {
    engine::Object& lock = scene.create(std::move(lockName));
    const engine::Vec3 at = item.transform().position();
    // Only x and y follow the item; z is set to 0. The lock is not the item's child, so it does
    // not move along if the item moves later.
    lock.transform().setPosition({at.x + offset.x, at.y + offset.y, 0});
    lock.transform().setLocalScale(kWorldLockScale);
    auto& sprite = lock.addComponent<engine::SpriteRenderer>("eco_lock_badge");
    // Used when the item itself has no SpriteRenderer, for instance when its picture is on a
    // child; the lock then also stays on its default layer.
    int order = 1;
    if (auto* itemSprite = item.getComponent<engine::SpriteRenderer>()) {
        sprite.setSortingLayer(itemSprite->sortingLayer());
        // One above the item on the item's own layer: an item at 10 gets its lock at 11, just in
        // front of it.
        order = itemSprite->sortingOrder() + 1;
    }
    sprite.setSortingOrder(order);
    // The collider makes the badge something that can be hit in the world; no click is bound here,
    // unlike in addLock.
    lock.addComponent<engine::CircleCollider2D>(0.5f);
    enlist(script, lock, item, price, std::move(text));
    return lock;
}

}  // namespace tidy
