#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/AudioSource.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// Coin prices on things in a scene. Each lock (a UI button, or a world
// sprite with a 2D collider) sits over the item it guards; tapping it pauses
// the game and opens the unlock popup. Paying turns the item white and
// usable for good; the lock's name is its key in the store.
//
// The unlock popup: child 1 is a panel whose child 0 is the text label and
// children 1 to 3 the unlock, cross and minigame buttons.
class ItemUnlockingScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<ItemUnlockingScript>& t);

    static constexpr engine::Color kLockedGrey{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    static constexpr std::int32_t kMinigameDestination = 9;
    // The popup's words when the store refused the purchase.
    static constexpr std::string_view kNotSavedText =
        "Your coins can't be saved right now, so this can't be bought yet. Try again later!";

    std::vector<engine::Handle<engine::Object>> lockButton;
    std::vector<engine::Handle<engine::Object>> toUnlockItem;
    std::vector<std::int32_t> amountRequiredToUnlock;
    std::vector<std::string> unlockingText;
    std::string unlockSprite = "eco_unlock_badge";
    engine::Handle<engine::Object> unlockPopUp;
    engine::Handle<engine::Object> notEnoughCoinPopUp;
    engine::AudioClip unlockSound = engine::AudioClip::named("unlockSound");
    std::int32_t buttonIndex = 0;
    std::vector<engine::Handle<engine::AudioSource>> audios;

    // For the lock handled last.
    void DisplayUnlockPopUp();
    // The lock that was just pressed, found by its name.
    void DisplayUnlockPopUp(const engine::Object& pressed);
    void UnlockButtonPressed();
    void CrossButton();
    void OkButtonPressed();
    void MinigameButtonPressed();
    void DisableButton();
    void GoToMinigameSelection();

    // The item's look and touch: white and reacting, or grey and still.
    static void setItemUnlocked(engine::Object& item, bool unlocked);
    // True once the lock's key is stored as bought.
    static bool isBought(const engine::Object& lock);

protected:
    void start() override;
    // Taps on world-sprite locks, hit-tested by their colliders.
    void update() override;

private:
    // Opens the popup for lock `index`, unless something stands in the way;
    // only then does the lock become the one handled.
    void openFor(std::int32_t index);
    engine::Object* lock() const;
    engine::Object* item() const;
    std::int32_t price() const;
    void setPopupButtonsInteractable(bool on);
    void releaseHud();
    void sayNotSaved();
    void pauseOtherSounds();
    void resumeOtherSounds();
    void playClick() const;

    // Set from the popup's opening to the answer, so that a second tap on an
    // answer already given does nothing.
    bool awaitingAnswer_ = false;
    bool leaving_ = false;
};

}  // namespace tidy
