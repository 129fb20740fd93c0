/*
 * Sells locked items for coins. start() shows each item as bought or for sale, and a tap on a lock
 * leads to openFor(), which pauses the game, locks the HUD and raises the popup. The chosen lock
 * is remembered only as buttonIndex, and lockButton, toUnlockItem, amountRequiredToUnlock and
 * unlockingText are parallel lists read at that index. The popup's unlock, cross and minigame
 * answers count only while awaitingAnswer_ is set, and each clears it first.
 */
#include "economy/ItemUnlockingScript.h"

#include "economy/CoinCollectionSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/media/input/Input.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scenefile/FieldTable.h"
#include "engine/store/Prefs.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/EnableDisableItems.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

// A negative index, one past the end and an empty handle all give null, so lists of different
// lengths are tolerated. With 3 locks and 2 items, index 2 finds a lock but no item.
engine::Object* at(const std::vector<engine::Handle<engine::Object>>& list, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}

// Background music, minigame music and the sound manager go on playing
// while the popup is open, so that its clicks are heard.
bool keepsPlaying(const engine::AudioSource& source) {
    const engine::Object& o = source.object();
    return o.name() == "BGMusic" || o.name() == SoundManager::kObjectName ||
           o.compareTag("minigameMusic");
}

// The button's target image comes first. Without a button, or with one that has no target, the
// object's own Image is taken, which may be null.
engine::Image* faceOf(engine::Object& o, engine::Button* button) {
    if (button && button->targetImage()) return button->targetImage();
    return o.getComponent<engine::Image>();
}

}  // namespace

void ItemUnlockingScript::start() {
    // Each item shows whether it is the child's: a bought one loses its lock,
    // one still for sale is greyed and shut.
    for (std::size_t i = 0; i < lockButton.size(); ++i) {
        // An empty slot is skipped but still counts, so the lists stay in step.
        engine::Object* l = lockButton[i].get();
        if (!l) continue;
        engine::Object* it = at(toUnlockItem, static_cast<std::int32_t>(i));
        const bool bought = isBought(*l);
        if (bought) l->setActive(false);
        if (it) setItemUnlocked(*it, bought);
    }
}

// Exactly 1 means bought; any other value leaves the item for sale. Locks with the same name share
// one purchase, and renaming a lock in a scene loses the purchases stored under its old name.
bool ItemUnlockingScript::isBought(const engine::Object& lock) {
    return engine::Prefs::getInt(lock.name()) == 1;
}

// Sprites take the colour among the item's children too, while the collider and the button are
// looked up on the item itself. A world item is shut by its collider, a UI item by its button.
void ItemUnlockingScript::setItemUnlocked(engine::Object& item, bool unlocked) {
    const engine::Color colour = unlocked ? engine::Color::white() : kLockedGrey;
    for (auto* sprite : item.getComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->setColor(colour);
    }
    if (auto* collider = item.getComponent<engine::Collider>()) collider->setEnabled(unlocked);
    if (auto* button = item.getComponent<engine::Button>()) {
        if (engine::Image* image = faceOf(item, button)) image->setColor(colour);
        button->setInteractable(unlocked);
    }
}

// This and item() read buttonIndex at the moment of the call, so the delayed DisableButton depends
// on the index not having moved since the sale.
engine::Object* ItemUnlockingScript::lock() const {
    return at(lockButton, buttonIndex);
}

engine::Object* ItemUnlockingScript::item() const {
    return at(toUnlockItem, buttonIndex);
}

// An index outside the list gives 0, and that is the cost UnlockButtonPressed then passes to the
// wallet.
std::int32_t ItemUnlockingScript::price() const {
    if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= amountRequiredToUnlock.size()) {
        return 0;
    }
    return amountRequiredToUnlock[static_cast<std::size_t>(buttonIndex)];
}

void ItemUnlockingScript::playClick() const {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
}

void ItemUnlockingScript::releaseHud() {
    if (EnableDisableItems* hud = EnableDisableItems::instance.get()) hud->EnableInteractiveItems();
}

// Child 0 of the panel is the label, so the loop starts at 1. A null popup or panel ends the call,
// and a child that is null or has no Button is skipped.
void ItemUnlockingScript::setPopupButtonsInteractable(bool on) {
    engine::Object* popup = unlockPopUp.get();
    engine::Object* panel = popup ? popup->child(1) : nullptr;
    if (!panel) return;
    for (int i = 1; i <= 3; ++i) {
        engine::Object* b = panel->child(i);
        if (!b) continue;
        if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(on);
    }
}

// The list is rebuilt at each opening and also records the sources that keep playing;
// resumeOtherSounds() applies the same filter again to leave those alone.
void ItemUnlockingScript::pauseOtherSounds() {
    audios.clear();
    for (auto* source : object().scene().findObjectsOfType<engine::AudioSource>(true)) {
        audios.emplace_back(source);
        if (!keepsPlaying(*source)) source->pause();
    }
}

// Only sources recorded at the pause are resumed. One created since then is not in the list and is
// not touched.
void ItemUnlockingScript::resumeOtherSounds() {
    for (const auto& a : audios) {
        if (engine::AudioSource* source = a.get(); source && !keepsPlaying(*source)) {
            source->unPause();
        }
    }
}

void ItemUnlockingScript::update() {
    if (!engine::Input::pointerDown() || engine::UIEventSystem::isPointerOverUI()) return;
    // A time scale of 0 counts as a pause whoever set it. This also covers the not-enough-coins
    // popup, which is up while awaitingAnswer_ is already false but time still stands.
    if (awaitingAnswer_ || leaving_ || engine::Time::timeScale() == 0) return;
    if (GameManager* gm = GameManager::instance.get(); gm && gm->gamePaused) return;
    // A purchase still being counted keeps the HUD locked; world locks wait too.
    if (CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get();
        wallet && wallet->changesInFlight() > 0) {
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 p = camera->screenToWorld(engine::Input::pointerPosition());
    // The first lock in list order that contains the point wins, so order decides between
    // overlapping locks. Locks with a Button are passed over, since their presses can come through
    // DisplayUnlockPopUp.
    for (const auto& l : lockButton) {
        engine::Object* o = l.get();
        if (!o || !o->activeInHierarchy() || o->getComponent<engine::Button>()) continue;
        auto* collider = o->getComponent<engine::Collider>();
        if (collider && collider->enabled() && collider->containsPoint({p.x, p.y})) {
            DisplayUnlockPopUp(*o);
            return;
        }
    }
}

// The first lock with the pressed object's name is taken: pressing "C" in a list named A, B, C
// opens index 2. If no name matches, the index stays that of the lock handled last.
void ItemUnlockingScript::DisplayUnlockPopUp(const engine::Object& pressed) {
    std::int32_t index = buttonIndex;
    for (std::size_t i = 0; i < lockButton.size(); ++i) {
        if (lockButton[i] && lockButton[i]->name() == pressed.name()) {
            index = static_cast<std::int32_t>(i);
            break;
        }
    }
    openFor(index);
}

void ItemUnlockingScript::DisplayUnlockPopUp() {
    openFor(buttonIndex);
}

// All the refusals come before the first change, so a refused call leaves the time scale, the HUD
// and the sounds as they were.
void ItemUnlockingScript::openFor(std::int32_t index) {
    // Opening it twice would take the HUD lock twice, and the second lock
    // would remember every button as already off: the HUD would never come
    // back.
    if (awaitingAnswer_ || leaving_) return;
    // This popup still holds the pause and the HUD lock of the opening that led to it, though
    // awaitingAnswer_ has been cleared, so it needs a test of its own.
    if (notEnoughCoinPopUp && notEnoughCoinPopUp->activeSelf()) return;
    // A bought lock stays visible until DisableButton runs; a tap in that gap must not sell the
    // item again.
    if (engine::Object* l = at(lockButton, index); l && isBought(*l)) return;
    // Coins still being counted: the price is asked only of a settled balance.
    // A purchase just made is still being handled, so its lock stays the one
    // that DisableButton hides.
    if (CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get();
        wallet && wallet->changesInFlight() > 0) {
        return;
    }
    buttonIndex = index;
    awaitingAnswer_ = true;
    engine::Time::setTimeScale(0);
    playClick();
    setPopupButtonsInteractable(true);
    if (EnableDisableItems* hud = EnableDisableItems::instance.get())
        hud->DisableInteractiveItems();
    if (engine::Object* popup = unlockPopUp.get()) {
        popup->setActive(true);
        engine::Object* panel = popup->child(1);
        engine::Object* label = panel ? panel->child(0) : nullptr;
        auto* text = label ? label->getComponent<engine::Text>() : nullptr;
        const auto i = static_cast<std::size_t>(buttonIndex);
        // Written at each opening, this also replaces the kNotSavedText that a refused purchase
        // may have left. An index without a text leaves the label unchanged.
        if (text && buttonIndex >= 0 && i < unlockingText.size()) text->setText(unlockingText[i]);
    }
    pauseOtherSounds();
}

// Too few coins swaps the popup for the other one, a failed store brings the popup back, and a
// stored sale lets the game go on. After a sale the HUD is not released here, because the counter
// is still counting the coins.
void ItemUnlockingScript::UnlockButtonPressed() {
    if (!awaitingAnswer_) return;
    awaitingAnswer_ = false;
    playClick();
    CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get();
    if (!wallet) engine::Log::error("Unlock: there is no coin counter in this scene");
    const std::int32_t cost = price();
    // A missing wallet is treated as too few coins, so the player still gets a popup with a way
    // out. Past the return below, wallet cannot be null.
    const bool enough = wallet && wallet->CheckAmount(cost);
    if (unlockPopUp) unlockPopUp->setActive(false);
    // The game stays paused and the HUD locked here; OkButtonPressed gives both back.
    if (!enough) {
        if (notEnoughCoinPopUp) notEnoughCoinPopUp->setActive(true);
        return;
    }

    engine::Object* l = lock();
    engine::Object* it = item();
    // The item's key and its price go to the store together, or neither does.
    std::vector<engine::PrefsStore::Change> key;
    // The 1 is the value isBought() looks for under the lock's name.
    if (l) key.emplace_back(l->name(), 1);
    if (!wallet->ShowOnDisplay(cost, false, key)) {
        engine::Log::error("Unlock: the purchase could not be stored; nothing was charged");
        sayNotSaved();
        return;
    }
    // Time runs again only once the sale is stored; both early returns above leave the time scale
    // at 0.
    engine::Time::setTimeScale(1);

    // The lock stops reacting at once but stays in view with its new sprite until DisableButton
    // hides it. A UI lock is shut through its button, a world lock through its collider.
    if (l) {
        if (auto* button = l->getComponent<engine::Button>()) {
            button->setInteractable(false);
            if (engine::Image* image = faceOf(*l, button)) image->setSprite(unlockSprite);
        } else if (auto* sprite = l->getComponent<engine::SpriteRenderer>()) {
            if (auto* collider = l->getComponent<engine::Collider>()) collider->setEnabled(false);
            sprite->setSprite(unlockSprite);
        }
    }
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(unlockSound);
    // The handle is tested when the delayed call fires, as the component may be gone by then.
    auto self = handleAs<ItemUnlockingScript>();
    invoke("DisableButton", 0.25f, [self] {
        if (self) self->DisableButton();
    });
    // The item is usable at once, without waiting for the lock to vanish. In a scene "Garden", an
    // item "Lamp" is reported as "Garden Lamp is unlocked".
    if (it) {
        setItemUnlocked(*it, true);
        AnalyticsReporter::EventReport(
            analyticsScenes::GamePlay, analyticsGameEvents::CoinSpent,
            engine::Engine::instance().sceneName() + " " + it->name() + " is unlocked");
    }
    resumeOtherSounds();
}

// The time scale, the HUD lock and the paused sounds are still those set by openFor(), so only the
// flag and the popup, both undone by UnlockButtonPressed, are restored. Calling openFor() instead
// would lock the HUD twice.
void ItemUnlockingScript::sayNotSaved() {
    // The popup stays up, still paused, and says why: the cross closes it and
    // its buy button tries again.
    awaitingAnswer_ = true;
    if (engine::Object* popup = unlockPopUp.get()) {
        popup->setActive(true);
        engine::Object* panel = popup->child(1);
        engine::Object* label = panel ? panel->child(0) : nullptr;
        if (auto* text = label ? label->getComponent<engine::Text>() : nullptr) {
            text->setText(std::string(kNotSavedText));
        }
    }
}

void ItemUnlockingScript::DisableButton() {
    if (engine::Object* l = lock()) l->setActive(false);
}

// The popup's own active state is the guard, since UnlockButtonPressed has already cleared
// awaitingAnswer_. A second tap finds it hidden and cannot release the HUD again.
void ItemUnlockingScript::OkButtonPressed() {
    if (!notEnoughCoinPopUp || !notEnoughCoinPopUp->activeSelf()) return;
    playClick();
    engine::Time::setTimeScale(1);
    notEnoughCoinPopUp->setActive(false);
    // Nothing was bought, so the lock and, below, the grey item are put back to their for-sale
    // state.
    if (engine::Object* l = lock()) l->setActive(true);
    releaseHud();
    if (engine::Object* it = item()) setItemUnlocked(*it, false);
    resumeOtherSounds();
}

// Gives back what openFor() took: time, the HUD and the sounds. Lock and item have not changed by
// this point, so they need no repair.
void ItemUnlockingScript::CrossButton() {
    if (!awaitingAnswer_) return;
    awaitingAnswer_ = false;
    playClick();
    engine::Time::setTimeScale(1);
    if (unlockPopUp) unlockPopUp->setActive(false);
    releaseHud();
    resumeOtherSounds();
}

// Nothing in this class clears leaving_, so once this answer is given no lock opens again on this
// component. The paused sounds are not resumed on this path.
void ItemUnlockingScript::MinigameButtonPressed() {
    if (!awaitingAnswer_) return;
    awaitingAnswer_ = false;
    leaving_ = true;
    // The time scale is global rather than held by this component, so it would stay at 0 after the
    // popup is left.
    engine::Time::setTimeScale(1);
    playClick();
    // Without an item at buttonIndex the event is still sent, with an empty name.
    const std::string itemName = item() ? item()->name() : std::string();
    AnalyticsReporter::EventReport(
        analyticsScenes::GamePlay, analyticsGameEvents::MinigameButtonPressed,
        engine::Engine::instance().sceneName() + " " + itemName + " minigame button pressed");
    setPopupButtonsInteractable(false);
    if (EnableDisableItems* hud = EnableDisableItems::instance.get())
        hud->DisableInteractiveItems();
    GameManager::cameFromSelectionScene = false;
    if (GameManager* gm = GameManager::instance.get()) gm->ShowAdsOnScene();
    GoToMinigameSelection();
}

// The fade runs as a routine that goes on after this call returns; leaving_ keeps the locks shut
// in the meantime.
void ItemUnlockingScript::GoToMinigameSelection() {
    startRoutine("GoToMinigameSelection",
                 FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, kMinigameDestination));
}

// buttonIndex, audios and unlockSound are not declared, so a scene file does not set them through
// this table.
void ItemUnlockingScript::declareFields(engine::FieldTable<ItemUnlockingScript>& t) {
    t.field("lockButton", &ItemUnlockingScript::lockButton)
        .field("toUnlockItem", &ItemUnlockingScript::toUnlockItem)
        .field("amountRequiredToUnlock", &ItemUnlockingScript::amountRequiredToUnlock)
        .field("unlockingText", &ItemUnlockingScript::unlockingText)
        .sprite("unlockSprite", &ItemUnlockingScript::unlockSprite)
        .field("unlockPopUp", &ItemUnlockingScript::unlockPopUp)
        .field("notEnoughCoinPopUp", &ItemUnlockingScript::notEnoughCoinPopUp);
    using Pressed = void (ItemUnlockingScript::*)(const engine::Object&);
    // DisplayUnlockPopUp is overloaded, and the cast picks the form that takes the pressed object.
    t.method("DisplayUnlockPopUp", static_cast<Pressed>(&ItemUnlockingScript::DisplayUnlockPopUp))
        .method("UnlockButtonPressed", &ItemUnlockingScript::UnlockButtonPressed)
        .method("CrossButton", &ItemUnlockingScript::CrossButton)
        .method("OkButtonPressed", &ItemUnlockingScript::OkButtonPressed)
        .method("MinigameButtonPressed", &ItemUnlockingScript::MinigameButtonPressed);
}

}  // namespace tidy
