/*
 * Plays the hotel lobby with one finger: three coins are dragged onto a tray, then a key is
 * dragged into a hand, and the next button leads on to the loading screen. The fixture starts each
 * test at the point where paying is allowed and keeps its own lists of the coins. The script runs
 * in stages that follow one another by timers, so the tests step through the flight of a coin, the
 * pause after the last one and the shrinking of the tray before they expect the key to respond.
 */
#include <gtest/gtest.h>

#include <vector>

#include "story/HotelLobbyScript.h"
#include "tests/story/StoryLobbyFixture.h"

using namespace tidy;

namespace {

// The lobby from the moment the child may pay.
struct HotelLobby : StoryLobbyFixture {
    HotelLobbyScript* story = nullptr;
    std::vector<engine::Object*> coins;  // as built, before any is paid
    std::vector<engine::Object*> table;
    engine::Object* key = nullptr;

    void SetUp() override {
        StoryLobbyFixture::SetUp();
        story = &load<HotelLobbyScript>(kLobby);
        // Both lists are copied now because the script drops a coin from its own list once it is
        // paid. With the copies, a test can still reach a paid coin by its first index.
        for (auto& c : story->coins) coins.push_back(c.get());
        for (auto& t : story->coinsOnTable) table.push_back(t.get());
        key = story->keys.at(0).get();
        reachTask(*story);
    }

    engine::SpriteRenderer& sprite(engine::Object* o) {
        return *o->getComponent<engine::SpriteRenderer>();
    }
    // A table coin is visible from the start of paying but only counts as paid at full opacity, so
    // the exact value 1 is the test.
    bool paidLook(engine::Object* tableCoin) { return sprite(tableCoin).color().a == 1.0f; }
    void pay(engine::Object* coin) { payOnto(*coin, *story->coinArea); }
    void payAll() {
        for (auto* c : coins) pay(c);
    }
    // Pays every coin and waits until the key is offered.
    void offerKey() {
        payAll();
        // One second passes after the last coin, then the tray shrinks for gameSpeed; the 0.2 is a
        // margin for frame rounding.
        stepFor(1.0 + GameManager::gameSpeed + 0.2);
        ASSERT_TRUE(story->takeKeys);
    }
    engine::Object* handPalm() { return story->hand->child(0); }
};

TEST_F(HotelLobby, AGrownCoinIsNotPaidByAWobble) {
    expectAWobblePaysNoCoin(*story);
}

TEST_F(HotelLobby, CoinIsTakenTheMomentItTouchesTheTrayWithTheFingerStillDown) {
    engine::Object* coin = coins[1];
    // The drag ends with the finger still on the screen; the release comes further down as a step
    // of its own.
    dragOnto(*coin, *story->coinArea);

    EXPECT_FALSE(story->selectedItem) << "taken without waiting for the release";
    EXPECT_TRUE(story->stop) << "no other pick while it flies";
    EXPECT_FALSE(story->coinIndicator->activeSelf());
    EXPECT_TRUE(coin->activeSelf()) << "still jumping";

    // The jump to the tray takes gameSpeed, and the coin leaves the list only when it lands.
    stepFor(GameManager::gameSpeed + 0.05);
    EXPECT_FALSE(coin->activeSelf());
    ASSERT_EQ(story->coins.size(), 2u);
    // The second coin was paid, yet the first table coin lights up: the table fills by the number
    // paid, not by which coin it was.
    EXPECT_TRUE(paidLook(table[0]));
    EXPECT_FALSE(story->stop) << "the next coin may be picked";

    // Lifting the finger afterwards changes nothing.
    release(screenOf(*story->coinArea));
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(story->coins.size(), 2u);
    EXPECT_FALSE(paidLook(table[1]));
}

// Whatever coin is paid, the table fills from its first coin on.
struct HotelLobbyPayOrder : HotelLobby, ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(HotelLobbyPayOrder, RevealsTableCoinsInListOrder) {
    for (auto* t : table) {
        EXPECT_TRUE(sprite(t).enabled()) << "shown once paying starts";
        EXPECT_FALSE(paidLook(t));
    }
    const std::vector<int>& order = GetParam();
    for (std::size_t paid = 0; paid < order.size(); ++paid) {
        pay(coins[static_cast<std::size_t>(order[paid])]);
        for (std::size_t i = 0; i < table.size(); ++i) {
            // After the first payment only index 0 is lit, after the second 0 and 1, and so on.
            // With the order 2, 0, 1 the first coin paid is coin 2, and still table coin 0 lights
            // up.
            EXPECT_EQ(paidLook(table[i]), i <= paid) << "table coin " << i << " after " << paid + 1;
        }
    }
    EXPECT_TRUE(story->coins.empty());
    EXPECT_FALSE(story->coin_indi->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Orders, HotelLobbyPayOrder,
                         ::testing::Values(std::vector<int>{2, 0, 1}, std::vector<int>{1, 2, 0},
                                           std::vector<int>{0, 1, 2}));

TEST_F(HotelLobby, CoinReleasedShortOfTheTraySnapsBackWithItsHint) {
    engine::Object* coin = coins[0];
    const engine::Vec3 home = coin->transform().position();
    const engine::Vec2 from = screenOf(*coin);
    press(from);
    // The held coin grows to full size while the others stay at 0.65, the size it must return to
    // when let go.
    EXPECT_EQ(coin->transform().localScale().x, 1.0f);
    EXPECT_EQ(coins[1]->transform().localScale().x, 0.65f);
    EXPECT_FALSE(hintOn(*coins[1])) << "hints rest while a coin is held";
    EXPECT_TRUE(story->coinIndicator->activeSelf()) << "the tray glows while a coin is held";
    EXPECT_EQ(layerOf(*coin), "Drag_Layer");

    slide(from, {from.x, from.y - 150});
    release({from.x, from.y - 150});

    // The place is compared exactly and without further waiting, so the coin has to be set back to
    // its stored position, not glide near it.
    EXPECT_EQ(coin->transform().position(), home);
    for (auto* c : coins) {
        EXPECT_EQ(c->transform().localScale().x, 0.65f);
        EXPECT_TRUE(hintOn(*c));
    }
    EXPECT_EQ(layerOf(*coin), "Default_Layer");
    EXPECT_FALSE(story->coinIndicator->activeSelf());
    EXPECT_FALSE(story->stop);
    EXPECT_EQ(story->coins.size(), 3u);
}

TEST_F(HotelLobby, KeyDoesNothingUntilEveryCoinIsPaidAndThePaymentAreaHasGone) {
    const engine::Vec3 keyHome = key->transform().position();
    // One full attempt at handing over the key, with time enough for it to fly if it were wrongly
    // accepted. A refused key must still be exactly at home afterwards.
    auto tryKey = [&] {
        dragOnto(*key, *story->hand);
        release(screenOf(*story->hand));
        stepFor(GameManager::gameSpeed + 0.1);
    };

    tryKey();
    EXPECT_EQ(key->transform().position(), keyHome) << "while coins are still to pay";
    pay(coins[0]);
    pay(coins[1]);
    tryKey();
    EXPECT_EQ(key->transform().position(), keyHome) << "with one coin left";

    // The last coin is dragged step by step instead of through pay, so that the timing below
    // starts right when it vanishes.
    dragOnto(*coins[2], *story->coinArea);
    ASSERT_TRUE(stepUntil([&] { return !coins[2]->activeSelf(); }, 1));
    release(screenOf(*story->coinArea));
    EXPECT_FALSE(handPalm()->getComponent<engine::SpriteRenderer>()->enabled());
    // The sparkle's second, then the tray shrinks away: still no key.
    for (double t = 0; t < 1.2; t += 0.25) {
        // Each round lasts a quarter second: the press and the release account for the two frames
        // taken off the wait. Five rounds, at 0 to 1.0 s, cover about 1.25 s.
        press(screenOf(*key));
        EXPECT_FALSE(story->selectedItem) << t << " s after the last coin";
        release(screenOf(*key));
        stepFor(0.25 - 2 * kFrame);
    }
    EXPECT_FALSE(story->takeKeys);

    // Brings the total to about 1.55 s, past the one-second pause and the shrinking of the tray.
    stepFor(0.3);
    EXPECT_TRUE(story->takeKeys);
    EXPECT_FALSE(story->putCoins);
    EXPECT_EQ(story->coinArea->transform().localScale().x, 0.0f);
    EXPECT_TRUE(story->key_indi->activeSelf());
    EXPECT_TRUE(hintOn(*key));
    EXPECT_TRUE(handPalm()->getComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(HotelLobby, PausingHoldsTheKeyBackUntilThePanelCloses) {
    for (auto* c : coins) pay(c);
    // The pause flag and the time scale are set together here, in place of opening the panel.
    // Frames still run during the three seconds below, but game time does not advance.
    GameManager::instance->gamePaused = true;
    engine::Time::setTimeScale(0);
    stepFor(3.0);
    EXPECT_FALSE(story->takeKeys) << "the second before the tray goes stands still";
    EXPECT_EQ(story->coinArea->transform().localScale().x, 1.0f);

    GameManager::instance->gamePaused = false;
    engine::Time::setTimeScale(1);
    // Allows the full second and the shrinking again, since none of it may have passed during the
    // pause.
    stepFor(1.0 + GameManager::gameSpeed + 0.1);
    EXPECT_TRUE(story->takeKeys);
}

TEST_F(HotelLobby, KeyReleasedShortOfTheHandGoesBackWithItsHint) {
    offerKey();
    const engine::Vec3 home = key->transform().position();
    const engine::Vec2 from = screenOf(*key);
    press(from);
    EXPECT_FALSE(hintOn(*key));
    EXPECT_TRUE(story->keyIndicator->activeSelf()) << "the hand glows while the key is held";
    slide(from, {from.x - 100, from.y + 80});
    release({from.x - 100, from.y + 80});

    EXPECT_EQ(key->transform().position(), home);
    EXPECT_TRUE(hintOn(*key));
    EXPECT_FALSE(story->keyIndicator->activeSelf());
    EXPECT_EQ(layerOf(*key), "Default_Layer");
    EXPECT_TRUE(story->takeKeys);
}

TEST_F(HotelLobby, KeyEndsInTheHandAndTheNextButtonFollowsASecondLater) {
    offerKey();
    dragOnto(*key, *story->hand);
    EXPECT_FALSE(story->selectedItem) << "taken with the finger still down";
    release(screenOf(*story->hand));
    stepFor(GameManager::gameSpeed + 0.05);

    // The key becomes a child of the hand on arrival, and the empty palm picture is hidden at the
    // same time.
    EXPECT_EQ(key->parent(), story->hand.get());
    EXPECT_FALSE(handPalm()->getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(story->key_indi->activeSelf());
    EXPECT_EQ(platform->vibrations(), 1) << "the hand-over is the one vibration";
    EXPECT_FALSE(story->nextButton->activeSelf());

    // As the hand's child, the key goes wherever the hand goes.
    const engine::Vec3 before = key->transform().position();
    // Moving the parent by 1 must move the key by the same 1, which would fail if the key had
    // merely been placed at the hand's position.
    story->hand->transform().setPosition(story->hand->transform().position() +
                                         engine::Vec3{1, 0, 0});
    EXPECT_NEAR(key->transform().position().x, before.x + 1, 1e-4);

    stepFor(1.0);
    EXPECT_TRUE(story->nextButton->activeSelf());
    stepFor(GameManager::gameSpeed + 0.1);
    EXPECT_TRUE(story->nextButton->getComponent<engine::Button>()->interactable());
    EXPECT_EQ(platform->vibrations(), 1) << "no end fanfare in the lobby";
}

TEST_F(HotelLobby, NextButtonLeavesForTheHotelRoomOnceHoweverOftenItIsPressed) {
    offerKey();
    dragOnto(*key, *story->hand);
    release(screenOf(*story->hand));
    // Covers the flight of the key, the one-second wait and the growth of the button, each needed
    // before it takes a tap.
    stepFor(1.0 + 2 * GameManager::gameSpeed + 0.2);
    // A limit of 5 leaves room above the one step expected here, so a second count would show up
    // as 2.
    GameManager::maxSceneCounter = 5;

    engine::Object& next = *story->nextButton;
    tap(screenOf(next));
    EXPECT_FALSE(next.getComponent<engine::Button>()->interactable());
    tap(screenOf(next));
    // A direct call does not go through the button, so the disabled button cannot stop it; the
    // script itself has to ignore the repeat.
    story->NextButtonPressed(4);  // even when called straight
    EXPECT_EQ(GameManager::sceneCounter, 1) << "the interstitial pacing moved once";

    ASSERT_TRUE(stepUntil([&] { return engine.sceneName() == "LoadingScene"; }, 5));
    EXPECT_EQ(LoadingScene::SceneNumber, 4);
    EXPECT_EQ(analytics->count("GamePlay", "GameScene", kLobby), 1);
}

}  // namespace
