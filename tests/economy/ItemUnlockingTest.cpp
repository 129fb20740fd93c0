// Coin-priced locks, played through the test scene's shelf of toys (button
// locks) and its hat box (a world sprite tapped through its collider).
#include "economy/EconomyFixture.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/physics/Collider.h"

namespace {

using tidy::ItemUnlockingScript;

constexpr const char* kStarLock = "EconomyTestStarLock";
constexpr const char* kHeartLock = "EconomyTestHeartLock";
constexpr const char* kHatLock = "EconomyTestHatBoxLock";

struct ItemUnlockingTest : EconomyFixture {
    // An object that find() does not return counts as gone, whether it was hidden or destroyed.
    bool active(const char* name) { return find(name) != nullptr; }
    bool looksUnlocked(const char* toy) {
        auto* b = object(toy).getComponent<engine::Button>();
        return b->interactable() && b->targetImage()->color() == engine::Color::white();
    }
    // Not the opposite of looksUnlocked(): a toy that is grey but can be pressed, or white but
    // cannot, fails both. Each check therefore also proves that the button and its tint changed
    // together.
    bool looksLocked(const char* toy) {
        auto* b = object(toy).getComponent<engine::Button>();
        return !b->interactable() && b->targetImage()->color() == ItemUnlockingScript::kLockedGrey;
    }
    bool hudLocked() { return !button("EarnButton").interactable(); }
    bool reported(const std::string& kind, const std::string& text) {
        return analytics->has("GamePlay", kind, text);
    }
    // A scene sound that the popup pauses, and background music it must not.
    engine::AudioSource& addSound(const char* name) {
        // Both sounds are built alike, so the object's name is all that tells music from a scene
        // sound. The clip loops, so a source that is found silent was stopped by the popup and did
        // not just run out.
        engine::Object& o = engine.scene().create(name);
        auto& source = o.addComponent<engine::AudioSource>();
        source.setClip(engine::AudioClip::named("coinSound"));
        source.setLoop(true);
        source.play();
        return source;
    }
};

TEST_F(ItemUnlockingTest, APriceEqualToTheBalanceBuysTheItemAndLeavesNothing) {
    // The balance is exactly the price, 60 against 60, so a purchase that asked for more than the
    // price would fail here.
    loadWithBalance(EconomyFixture::kCheapPrice);
    ASSERT_TRUE(looksLocked("StarToy"));
    tap(kStarLock);

    ASSERT_TRUE(active("UnlockPopUp"));
    EXPECT_EQ(object("UnlockText").getComponent<engine::Text>()->text(), "60 coins");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(hudLocked());

    tap("UnlockButton");
    EXPECT_FALSE(active("UnlockPopUp"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The item and its price reach the store together, when decided.
    EXPECT_EQ(stored(kStarLock), 1);
    EXPECT_EQ(stored("CurrentCoinAmount"), 0);
    EXPECT_TRUE(looksUnlocked("StarToy"));
    EXPECT_EQ(object(kStarLock).getComponent<engine::Image>()->sprite().name(),
              unlocking().unlockSprite);
    EXPECT_FALSE(button(kStarLock).interactable());
    // The report is the scene's name, the item's, and the words.
    EXPECT_TRUE(reported("CoinSpent", "EconomyTestScene StarToy is unlocked"));
    EXPECT_EQ(counter(), std::to_string(EconomyFixture::kCheapPrice));

    // The opened lock stays in view for about a quarter of a second: it is still there after 0.2
    // seconds and gone after 0.3. The counter needs longer, which is why it is read only after
    // settle().
    stepFor(0.2);
    EXPECT_TRUE(active(kStarLock));
    stepFor(0.1);
    EXPECT_FALSE(active(kStarLock));
    settle();
    EXPECT_EQ(counter(), "0");
    EXPECT_FALSE(hudLocked());
}

TEST_F(ItemUnlockingTest, ABoughtItemIsUnlockedAtOnceOnEveryLaterVisit) {
    loadWithBalance(200);
    tap(kHeartLock);
    tap("UnlockButton");
    settle();
    // The reload rebuilds the shelf from the store. The heart comes up open without its lock while
    // the star stays grey, so each lock is remembered under its own key, and 200 - 90 = 110 coins
    // are left.
    load();
    EXPECT_FALSE(active(kHeartLock));
    EXPECT_TRUE(looksUnlocked("HeartToy"));
    EXPECT_TRUE(looksLocked("StarToy"));
    EXPECT_EQ(counter(), std::to_string(200 - EconomyFixture::kPrice));
}

TEST_F(ItemUnlockingTest, ASecondTapOnUnlockChargesNothingMore) {
    loadWithBalance(200);
    tap(kStarLock);
    // The position is read while the popup is still open, since the button goes away with it on
    // the first press.
    const engine::Vec2 where =
        object("UnlockButton").getComponent<engine::UIRect>()->screenRect().center;
    // Two presses land before anything else happens, and a third tap follows.
    unlocking().UnlockButtonPressed();
    // Calling the handler directly reaches it even with the popup closed, so the handler itself
    // has to ignore a repeat. One charge leaves 200 - 60 = 140; a second would leave 80.
    unlocking().UnlockButtonPressed();
    tap(where);
    EXPECT_EQ(stored("CurrentCoinAmount"), 200 - EconomyFixture::kCheapPrice);
    EXPECT_EQ(wallet().changesInFlight(), 1);
    settle();
    EXPECT_EQ(counter(), std::to_string(200 - EconomyFixture::kCheapPrice));
    EXPECT_EQ(analytics->count("GamePlay", "CoinSpent", "EconomyTestScene StarToy is unlocked"), 1);
}

TEST_F(ItemUnlockingTest, NoPopupOpensWhileCoinsAreStillBeingCounted) {
    loadWithBalance(100);
    tap("EarnButton");
    stepFor(0.2);
    // The gain of 30 is still in the air, so this tap must do nothing. The same tap works after
    // settle(), and the purchase then leaves 130 - 90 = 40.
    tap(kHeartLock);
    EXPECT_FALSE(active("UnlockPopUp"));
    settle();
    tap(kHeartLock);
    EXPECT_TRUE(active("UnlockPopUp"));
    tap("UnlockButton");
    settle();
    EXPECT_EQ(counter(), std::to_string(130 - EconomyFixture::kPrice));
    EXPECT_FALSE(hudLocked());
}

TEST_F(ItemUnlockingTest, ALockTappedJustAfterAPurchaseKeepsItsOwnLockAndCanBeBoughtLater) {
    loadWithBalance(200);
    tap(kStarLock);
    tap("UnlockButton");
    stepFor(0.1);
    // The star's lock is still waiting to disappear at this moment. If the refused call replaced
    // the remembered lock, the delayed removal would take away the heart's lock, which nobody has
    // paid for.
    unlocking().DisplayUnlockPopUp(object(kHeartLock));
    EXPECT_FALSE(active("UnlockPopUp")) << "coins are still being counted";
    stepFor(0.3);
    EXPECT_FALSE(active(kStarLock)) << "the lock bought goes";
    EXPECT_TRUE(active(kHeartLock)) << "the lock only tapped stays";
    settle();
    tap(kHeartLock);
    ASSERT_TRUE(active("UnlockPopUp"));
    tap("UnlockButton");
    settle();
    EXPECT_TRUE(looksUnlocked("HeartToy"));
    EXPECT_EQ(stored(kHeartLock), 1);
}

TEST_F(ItemUnlockingTest, TheCrossLeavesTheItemLockedAndTheGameRunning) {
    loadWithBalance(200);
    engine::AudioSource& chatter = addSound("Chatter");
    engine::AudioSource& music = addSound("BGMusic");
    tap(kStarLock);
    // The popup silences the scene's sounds but leaves the one named BGMusic playing.
    EXPECT_FALSE(chatter.isPlaying());
    EXPECT_TRUE(music.isPlaying());

    tap("CrossButton");
    EXPECT_FALSE(active("UnlockPopUp"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(chatter.isPlaying());
    EXPECT_FALSE(hudLocked());
    EXPECT_TRUE(active(kStarLock));
    EXPECT_TRUE(looksLocked("StarToy"));
    // The key must be absent, not merely 0: declining writes nothing to the store.
    EXPECT_FALSE(engine::Prefs::hasKey(kStarLock));
    EXPECT_EQ(stored("CurrentCoinAmount"), 200);
    EXPECT_FALSE(reported("CoinSpent", "EconomyTestScene StarToy is unlocked"));
}

TEST_F(ItemUnlockingTest, TooFewCoinsShowTheirPopupUntilOk) {
    // One coin short, 89 against 90, the nearest balance that must be refused.
    loadWithBalance(EconomyFixture::kPrice - 1);
    engine::AudioSource& chatter = addSound("Chatter");
    tap(kHeartLock);
    tap("UnlockButton");
    EXPECT_FALSE(active("UnlockPopUp"));
    ASSERT_TRUE(active("NotEnoughCoinPopUp"));
    // Still paused, locked and quiet until the child says OK.
    stepFor(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(hudLocked());
    EXPECT_FALSE(chatter.isPlaying());
    EXPECT_FALSE(engine::Prefs::hasKey(kHeartLock));
    EXPECT_EQ(stored("CurrentCoinAmount"), EconomyFixture::kPrice - 1);

    tap("OkButton");
    EXPECT_FALSE(active("NotEnoughCoinPopUp"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(hudLocked());
    EXPECT_TRUE(chatter.isPlaying());
    EXPECT_TRUE(active(kHeartLock));
    EXPECT_TRUE(looksLocked("HeartToy"));
    EXPECT_EQ(counter(), std::to_string(EconomyFixture::kPrice - 1));

    // A second OK (the popup already gone) changes nothing.
    unlocking().OkButtonPressed();
    EXPECT_FALSE(hudLocked());
    EXPECT_FALSE(active("NotEnoughCoinPopUp"));
}

TEST_F(ItemUnlockingTest, AWorldLockIsTappedThroughItsColliderAndCannotBeTappedTwice) {
    loadWithBalance(200);
    // This toy has a collider and a sprite renderer where the shelf toys have a button and an
    // image. A disabled collider is its form of a button that cannot be pressed.
    engine::Object& box = object("HatBox");
    EXPECT_FALSE(box.getComponent<engine::Collider>()->enabled());
    EXPECT_EQ(box.getComponent<engine::SpriteRenderer>()->color(),
              ItemUnlockingScript::kLockedGrey);

    tapWorld(kHatLock);
    ASSERT_TRUE(active("UnlockPopUp"));
    tap("UnlockButton");
    engine::Object& lock = object(kHatLock);
    // The collider goes off in the same step as the purchase, not when the lock disappears.
    // Otherwise the lock could be tapped again during its last quarter second and open the popup
    // for an item already bought.
    EXPECT_FALSE(lock.getComponent<engine::Collider>()->enabled());
    EXPECT_EQ(lock.getComponent<engine::SpriteRenderer>()->sprite().name(),
              unlocking().unlockSprite);
    EXPECT_TRUE(box.getComponent<engine::Collider>()->enabled());
    EXPECT_EQ(box.getComponent<engine::SpriteRenderer>()->color(), engine::Color::white());

    // Tapped again in its last quarter second: nothing opens.
    tapWorld(kHatLock);
    EXPECT_FALSE(active("UnlockPopUp"));
    stepFor(0.3);
    EXPECT_FALSE(active(kHatLock));
    settle();
    EXPECT_EQ(stored("CurrentCoinAmount"), 200 - EconomyFixture::kCheapPrice);
    EXPECT_TRUE(reported("CoinSpent", "EconomyTestScene HatBox is unlocked"));

    load();
    EXPECT_FALSE(active(kHatLock));
    EXPECT_TRUE(object("HatBox").getComponent<engine::Collider>()->enabled());
}

TEST_F(ItemUnlockingTest, TheMinigameButtonLeavesForTheBallLabyrinthOnce) {
    loadWithBalance(10);
    // Set to true first, so that finding it false below proves the button press cleared it.
    tidy::GameManager::cameFromSelectionScene = true;
    tap(kHeartLock);
    tap("MinigameButton");
    EXPECT_TRUE(
        reported("MinigameButtonPressed", "EconomyTestScene HeartToy minigame button pressed"));
    EXPECT_FALSE(tidy::GameManager::cameFromSelectionScene);
    // Opening the popup had stopped time, and the press starts it again even though the popup
    // stays on screen. The popup's own buttons are disabled in its place, so that nothing can be
    // bought or closed on the way out.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    for (const char* b : {"UnlockButton", "CrossButton", "MinigameButton"}) {
        EXPECT_FALSE(button(b).interactable()) << b;
    }
    // A second press, as the popup stays open until the scene goes.
    unlocking().MinigameButtonPressed();
    EXPECT_EQ(analytics->count("GamePlay", "MinigameButtonPressed",
                               "EconomyTestScene HeartToy minigame button pressed"),
              1);
    // Leaving is not immediate: after half a second the old scene is still the current one, and
    // the eight seconds that follow are enough for the change to complete.
    stepFor(0.5);
    EXPECT_EQ(engine.sceneName(), kScene);
    stepFor(8.0);
    EXPECT_EQ(engine.sceneName(), "10. Ball Labyrinth Scene");
    // The balance of 10 is far below the heart's price of 90, so the way to the minigame neither
    // needs coins nor takes them.
    EXPECT_EQ(stored("CurrentCoinAmount"), 10);
}

}  // namespace
