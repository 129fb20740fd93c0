/*
 * Plays the mall counter, where coins are dragged onto an area to pay. The fixture loads the
 * scene, notes the coins and brings the story to the point where paying is allowed. A coin that
 * reaches the area flies off with `stop` set, is hidden and leaves the story's list. The last one
 * brings up the thanks, then the fanfare and the next button, which leads to the loading scene.
 * The tests follow this chain on stepped time and try an early release, a second touch, a pause
 * and a double tap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "story/PaymentScript.h"
#include "tests/story/StoryLobbyFixture.h"

using namespace tidy;

namespace {

// The mall counter from the moment the child may pay.
struct Payment : StoryLobbyFixture {
    PaymentScript* story = nullptr;
    std::vector<engine::Object*> coins;  // as built, before any is paid

    void SetUp() override {
        StoryLobbyFixture::SetUp();
        story = &load<PaymentScript>(kCounter);
        // Copied because the story's list shrinks as coins are paid; an index into this one stays
        // the same coin throughout a test.
        for (auto& c : story->coins) coins.push_back(c.get());
        reachTask(*story);
    }
    void pay(engine::Object* coin) { payOnto(*coin, *story->coinArea); }
};

TEST_F(Payment, OpeningWalksInThenTheDialogueLeadsToTheTask) {
    EXPECT_EQ(analytics->count("GamePlay", "GameScene", kCounter), 1);
    EXPECT_TRUE(story->putCoins);
    for (auto* c : coins) EXPECT_TRUE(hintOn(*c));
    EXPECT_TRUE(story->coinIndicator->activeSelf());
    EXPECT_TRUE(story->coin_indi->activeSelf());
    EXPECT_FALSE(story->continueButton->activeSelf());
    const engine::Vec3 feet = story->girl->transform().position();
    EXPECT_NEAR(feet.x, -4.4f, 1e-4);
    EXPECT_NEAR(feet.y, -4.72f, 1e-4);
}

// A coin grows from 0.65 to 1 when picked, so its edge comes closer to the counter without the
// finger moving. A small wobble must not count as bringing it there.
TEST_F(Payment, AGrownCoinIsNotPaidByAWobble) {
    expectAWobblePaysNoCoin(*story);
}

TEST_F(Payment, ATouchWhereTwoCoinsOverlapTakesTheOneDrawnInFront) {
    // Each coin lies over the edge of the one before it.
    for (std::size_t i = 0; i + 1 < coins.size(); ++i) {
        // Halfway between two neighbours' centres, a point that both coins cover.
        const engine::Vec2 between = (screenOf(*coins[i]) + screenOf(*coins[i + 1])) * 0.5f;
        press(between);
        EXPECT_EQ(story->selectedItem.get(), coins[i + 1])
            << "between coins " << i << " and " << i + 1;
        release();
        stepFor(0.3);
    }
}

TEST_F(Payment, CoinIsTakenOnTheCounterWithTheFingerStillDown) {
    engine::Object* coin = coins[2];
    // No release follows: reaching the area is what pays the coin, and `stop` then blocks other
    // picks until it has landed.
    dragOnto(*coin, *story->coinArea);
    EXPECT_FALSE(story->selectedItem);
    EXPECT_TRUE(story->stop);
    EXPECT_FALSE(story->coinIndicator->activeSelf());

    // Another coin cannot be picked while this one flies.
    press(screenOf(*coins[0]));
    EXPECT_FALSE(story->selectedItem);
    release(screenOf(*coins[0]));

    stepFor(GameManager::gameSpeed + 0.05);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform().localScale().x, 0.0f) << "shrinks away as it lands";
    ASSERT_EQ(story->coins.size(), 2u);
    EXPECT_EQ(story->coins[0].get(), coins[0]);
    EXPECT_EQ(story->coins[1].get(), coins[1]);
    EXPECT_TRUE(story->coinIndicator->activeSelf());
    EXPECT_TRUE(story->coin_indi->activeSelf());
    EXPECT_FALSE(story->stop);

    release(screenOf(*story->coinArea));  // the finger lifts late: nothing happens
    EXPECT_EQ(story->coins.size(), 2u);
}

TEST_F(Payment, CoinReleasedShortOfTheCounterSnapsBack) {
    engine::Object* coin = coins[1];
    const engine::Vec3 home = coin->transform().position();
    const engine::Vec2 from = screenOf(*coin);
    press(from);
    EXPECT_EQ(coin->transform().localScale().x, 1.0f);
    EXPECT_EQ(layerOf(*coin), "Drag_Layer");
    for (auto* c : coins) EXPECT_FALSE(hintOn(*c));

    slide(from, {from.x - 120, from.y - 200});
    // Without this, a coin that had not moved at all would pass the check for being back home.
    EXPECT_NE(coin->transform().position(), home);
    release({from.x - 120, from.y - 200});

    EXPECT_EQ(coin->transform().position(), home);
    for (auto* c : coins) {
        EXPECT_EQ(c->transform().localScale().x, 0.65f);
        EXPECT_TRUE(hintOn(*c));
    }
    EXPECT_EQ(layerOf(*coin), "Default_Layer");
    EXPECT_FALSE(story->stop);
    EXPECT_EQ(story->coins.size(), 3u);
}

TEST_F(Payment, LastCoinShowsTheThanksAtOnceAndTheFanfareAndNextButtonASecondLater) {
    // Any order will do.
    pay(coins[1]);
    pay(coins[2]);
    EXPECT_FALSE(story->text->activeSelf());
    dragOnto(*coins[0], *story->coinArea);
    // Waits for the landing itself, so the times below are measured from it: no button at 0.95 s,
    // shown by 1.05 s, and pressable a further gameSpeed later, when it has grown.
    ASSERT_TRUE(stepUntil([&] { return !coins[0]->activeSelf(); }, 1));

    EXPECT_TRUE(story->coins.empty());
    EXPECT_TRUE(story->text->activeSelf());
    EXPECT_FALSE(story->coin_indi->activeSelf());
    EXPECT_EQ(platform->vibrations(), 0);
    EXPECT_FALSE(story->nextButton->activeSelf());

    stepFor(0.95);
    EXPECT_FALSE(story->nextButton->activeSelf());
    stepFor(0.1);
    EXPECT_TRUE(story->nextButton->activeSelf());
    EXPECT_EQ(platform->vibrations(), 1) << "the end fanfare vibrates once";
    EXPECT_FALSE(story->nextButton->getComponent<engine::Button>()->interactable())
        << "not while it grows";
    stepFor(GameManager::gameSpeed + 0.05);
    EXPECT_TRUE(story->nextButton->getComponent<engine::Button>()->interactable());
}

TEST_F(Payment, NoVibrationWhenSwitchedOff) {
    GameManager::disableVibration = true;
    for (auto* c : coins) pay(c);
    // Long enough for the one-second wait to pass, so the button shown below proves the fanfare's
    // moment came without a vibration.
    stepFor(2.0);
    EXPECT_TRUE(story->nextButton->activeSelf());
    EXPECT_EQ(platform->vibrations(), 0);
}

TEST_F(Payment, PausingFreezesTheLandingAndTheFinishUntilResumed) {
    pay(coins[0]);
    pay(coins[1]);
    dragOnto(*coins[2], *story->coinArea);
    GameManager::instance->gamePaused = true;
    engine::Time::setTimeScale(0);
    stepFor(3.0);
    EXPECT_TRUE(coins[2]->activeSelf()) << "the jump stands still";
    EXPECT_FALSE(story->nextButton->activeSelf());

    GameManager::instance->gamePaused = false;
    engine::Time::setTimeScale(1);
    // The rest of the flight still has to run, and the one-second wait begins at the landing. So
    // there is no button at this point, and there is one a second later.
    stepFor(GameManager::gameSpeed + 0.05);
    EXPECT_FALSE(coins[2]->activeSelf());
    EXPECT_FALSE(story->nextButton->activeSelf());
    stepFor(1.0);
    EXPECT_TRUE(story->nextButton->activeSelf());
}

TEST_F(Payment, NextButtonLeavesForDressingUpOnceHoweverOftenItIsPressed) {
    for (auto* c : coins) pay(c);
    stepFor(1.0 + GameManager::gameSpeed + 0.2);
    GameManager::maxSceneCounter = 5;

    engine::Object& next = *story->nextButton;
    tap(screenOf(next));
    tap(screenOf(next));
    EXPECT_EQ(GameManager::sceneCounter, 1);

    ASSERT_TRUE(stepUntil([&] { return engine.sceneName() == "LoadingScene"; }, 5));
    EXPECT_EQ(LoadingScene::SceneNumber, 7);
}

}  // namespace
