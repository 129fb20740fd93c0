// The wallet: starter coins, the animated gain and cost, the moment each
// change reaches the store and the counter, and the 32-bit limits.
#include <limits>

#include "economy/EconomyFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

using tidy::CoinCollectionSystem;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct CoinWalletTest : EconomyFixture {
    // The fixture's clips outlast a test, so nothing drops out of this count by ending. The
    // difference between two readings in one scene is the number of sounds started in between.
    int sounds() const { return audio->playingCount(); }
    bool textShown() { return !risingText().text().empty(); }
};

TEST_F(CoinWalletTest, AFirstRunGrantsTheStarterCoinsOnce) {
    EXPECT_EQ(stored("StarterCoinGiven"), 1);
    EXPECT_EQ(stored("CurrentCoinAmount"), EconomyFixture::kStarterCoins);
    EXPECT_EQ(counter(), std::to_string(EconomyFixture::kStarterCoins));

    // The cost makes a second grant visible: with the starter coins given once the reload shows
    // 100 - 40 = 60, while a balance set back to its start would show 100 again.
    wallet().ShowOnDisplay(40, false);
    settle();
    load();
    EXPECT_EQ(wallet().currentCoin, EconomyFixture::kStarterCoins - 40);
    EXPECT_EQ(counter(), std::to_string(EconomyFixture::kStarterCoins - 40));
}

TEST_F(CoinWalletTest, AnyMarkOfStarterCoinsGivenKeepsTheEarnedBalance) {
    // A stray value must never wipe what the child earned.
    engine::Prefs::commit({{"StarterCoinGiven", 2}, {"CurrentCoinAmount", 7}});
    load();
    EXPECT_EQ(counter(), "7");
    EXPECT_EQ(stored("StarterCoinGiven"), 2);
}

TEST_F(CoinWalletTest, AGainFliesEightCoinsThenRisesGreenAndLandsAtTheTop) {
    loadWithBalance(100);
    // Read before the tap, because the text climbs 50 units during the change and must come back
    // to exactly this height at the end.
    const engine::Vec3 rest = object("AmountAddOrSubractText").transform().localPosition();
    const int before = sounds();
    tap("EarnButton");

    // Decided, so stored at once; shown only once the text has risen.
    EXPECT_EQ(stored("CurrentCoinAmount"), 130);
    EXPECT_EQ(counter(), "100");
    // The tolerance leaves room for a pop that has just begun.
    EXPECT_NEAR(object("RewardedCoinParent").transform().localScale().x, 0.0, 0.2);

    // The cluster pops before any coin flies.
    stepFor(0.9);
    EXPECT_EQ(sounds() - before, 0);
    EXPECT_GT(object("RewardedCoinParent").transform().localScale().x, 0.55f);

    // One chime per arriving coin, never two coins in the air at once.
    int lastCount = 0;
    bool oneAtATime = true;
    // The early return comes before the counting on purpose. In the frame where the text appears,
    // the eighth chime and the text's own sound start together, a jump of two that the
    // one-at-a-time check would reject. lastCount therefore stops at 7, the reading of the frame
    // before, while the total afterwards is 9.
    ASSERT_TRUE(stepUntil(
        [&] {
            if (textShown()) return true;
            const int n = sounds() - before;
            oneAtATime = oneAtATime && n - lastCount <= 1;
            lastCount = n;
            return false;
        },
        5.0));
    EXPECT_TRUE(oneAtATime);
    EXPECT_EQ(lastCount, 7);
    // Eight coin chimes and the rising text's own sound.
    EXPECT_EQ(sounds() - before, 8 + 1);
    // Only the parent is scaled down to hide the cluster. The coins under it must be back at full
    // scale, or the next gain would pop up with coins of the wrong size.
    EXPECT_EQ(object("RewardedCoinParent").transform().localScale().x, 0.0f);
    for (const auto& coin : wallet().rewardCoins) EXPECT_EQ(coin->transform().localScale().x, 1);

    EXPECT_EQ(risingText().text(), "+ 30");
    const engine::Color green = risingText().color();
    EXPECT_NEAR(green.r * 255, 34, 0.5);
    EXPECT_NEAR(green.g * 255, 176, 0.5);
    EXPECT_NEAR(green.b * 255, 19, 0.5);

    // Throughout the rise the counter keeps the old balance.
    stepFor(0.4);
    EXPECT_EQ(counter(), "100");
    EXPECT_EQ(wallet().changesInFlight(), 1);
    // Together with the check above, this puts the counter's change between 0.4 and 0.7 seconds
    // after the text appears.
    ASSERT_TRUE(stepUntil([&] { return counter() == "130"; }, 0.3));
    EXPECT_NEAR(object("AmountAddOrSubractText").transform().localPosition().y, rest.y + 50, 0.01);
    EXPECT_EQ(wallet().currentCoin, 130);

    // It fades and the HUD comes back.
    EXPECT_FALSE(button("EarnButton").interactable());
    settle();
    EXPECT_EQ(risingText().color().a, 0);
    EXPECT_EQ(object("AmountAddOrSubractText").transform().localPosition().y, rest.y);
    EXPECT_TRUE(button("EarnButton").interactable());
    EXPECT_EQ(stored("CurrentCoinAmount"), 130);
}

TEST_F(CoinWalletTest, ASecondTapOnCollectPaysNothingMore) {
    loadWithBalance(100);
    // The later taps go to a fixed point on the screen, so they are sent whatever state the button
    // is in by then. Each extra payment would show as another 30 on top of 130.
    const engine::Vec2 where =
        object("EarnButton").getComponent<engine::UIRect>()->screenRect().center;
    tap(where);
    tap(where);
    stepFor(1.0);
    tap(where);
    EXPECT_EQ(stored("CurrentCoinAmount"), 130);
    settle();
    EXPECT_EQ(counter(), "130");
    EXPECT_EQ(wallet().changesInFlight(), 0);
}

TEST_F(CoinWalletTest, ACostRisesDarkRedWithoutCoins) {
    loadWithBalance(130);
    const int before = sounds();
    wallet().ShowOnDisplay(50, false);
    EXPECT_EQ(stored("CurrentCoinAmount"), 80);
    engine.step(kFrame);
    // A cost has no flying coins, so the text's own sound is the only one, against nine for a
    // gain. The same count is checked again after settling, to catch a chime that comes late.
    EXPECT_EQ(sounds() - before, 1);
    EXPECT_EQ(risingText().text(), "- 50");
    const engine::Color red = risingText().color();
    EXPECT_NEAR(red.r * 255, 145, 0.5);
    EXPECT_NEAR(red.g * 255, 2, 0.5);
    EXPECT_NEAR(red.b * 255, 2, 0.5);
    stepFor(0.4);
    EXPECT_EQ(counter(), "130");
    stepFor(0.2);
    EXPECT_EQ(counter(), "80");
    settle();
    EXPECT_EQ(sounds() - before, 1);
    EXPECT_EQ(wallet().currentCoin, 80);
}

TEST_F(CoinWalletTest, CheckAmountAtTheBoundary) {
    struct Case {
        std::int32_t balance, amount;
        bool enough;
    };
    // The pair of kMax values holds only if the comparison does not overflow. For a balance of -5
    // the amount 0 is the telling case: a plain -5 >= 0 would refuse it, and raising the balance
    // to 0 first accepts it. The amount 1 is refused either way.
    for (const Case c : {Case{80, 80, true}, Case{80, 81, false}, Case{0, 0, true},
                         Case{0, 1, false}, Case{kMax, kMax, true},
                         // A stored balance below 0 counts as 0.
                         Case{-5, 0, true}, Case{-5, 1, false}}) {
        loadWithBalance(c.balance);
        EXPECT_EQ(wallet().CheckAmount(c.amount), c.enough) << c.balance << " vs " << c.amount;
    }
}

TEST_F(CoinWalletTest, CheckAmountCountsACostStillRisingButNotAGainStillFlying) {
    loadWithBalance(100);
    wallet().ShowOnDisplay(60, false);
    // The counter still says 100, but 60 of it are spent.
    EXPECT_TRUE(wallet().CheckAmount(40));
    EXPECT_FALSE(wallet().CheckAmount(41));
    settle();
    wallet().ShowOnDisplay(30, true);
    // The store already holds 40 + 30 = 70 here, yet only 40 can be spent until the gain lands.
    // The check therefore cannot simply read the stored balance.
    EXPECT_TRUE(wallet().CheckAmount(40));
    EXPECT_FALSE(wallet().CheckAmount(70));
    settle();
    EXPECT_TRUE(wallet().CheckAmount(70));
}

TEST_F(CoinWalletTest, AddingAndTakingSaturateAtThe32BitLimits) {
    struct Case {
        std::int32_t balance, amount;
        bool add;
        std::int32_t result;
    };
    // The sum must be formed in a wider type or tested before it is made. 0 - kMin is one more
    // than kMax, so it saturates, and kMin cannot even be negated in 32 bits. 100 - 150 gives -50:
    // applied() stops at the 32-bit limits, not at zero.
    for (const Case c : {Case{kMax - 10, 30, true, kMax}, Case{kMax, kMax, true, kMax},
                         Case{kMin + 5, 10, false, kMin}, Case{100, 150, false, -50},
                         Case{-20, kMax, true, kMax - 20}, Case{0, kMin, false, kMax}}) {
        EXPECT_EQ(CoinCollectionSystem::applied(c.balance, c.amount, c.add), c.result)
            << c.balance << (c.add ? " + " : " - ") << c.amount;
    }

    loadWithBalance(kMax - 10);
    wallet().ShowOnDisplay(30, true);
    EXPECT_EQ(stored("CurrentCoinAmount"), kMax);
    settle();
    EXPECT_EQ(counter(), std::to_string(kMax));
    wallet().AddCoins(1);
    EXPECT_EQ(wallet().currentCoin, kMax);
}

TEST_F(CoinWalletTest, OverlappingChangesEndWithTheCounterEqualToTheStore) {
    loadWithBalance(100);
    wallet().ShowOnDisplay(30, true);
    stepFor(0.3);
    wallet().ShowOnDisplay(50, false);
    wallet().JustAddOrSubractCoin(5, true, false);
    // 100 + 30 - 50 + 5 = 85, although none of the three changes has finished its animation. Each
    // one has to build on the last decided balance; starting from the number on display would lose
    // the changes before it.
    EXPECT_EQ(stored("CurrentCoinAmount"), 85);
    settle();
    EXPECT_EQ(wallet().changesInFlight(), 0);
    EXPECT_EQ(wallet().currentCoin, 85);
    EXPECT_EQ(counter(), "85");
}

TEST_F(CoinWalletTest, JustAddOrSubractCoinWithSingleCoinKeepsTheHudLocked) {
    loadWithBalance(10);
    hudLock().DisableInteractiveItems();
    // The last argument decides who frees the HUD. With true the lock taken above outlives the
    // change; with false the end of the second change releases it, though that change did not take
    // it.
    wallet().JustAddOrSubractCoin(3, true, true);
    settle();
    EXPECT_EQ(counter(), "13");
    EXPECT_FALSE(button("EarnButton").interactable());
    wallet().JustAddOrSubractCoin(3, false, false);
    settle();
    EXPECT_EQ(counter(), "10");
    EXPECT_TRUE(button("EarnButton").interactable());
}

TEST_F(CoinWalletTest, TheBalanceOutlivesTheRun) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    engine::Prefs::install(engine::PrefsStore::open(path));
    load();
    wallet().ShowOnDisplay(30, true);
    // The run ends before the coins have even flown.
    stepFor(0.5);
    // Opening the same file again makes the next load read the balance from disk, so the 130
    // cannot come from values the first store kept in memory.
    engine::Prefs::install(engine::PrefsStore::open(path));
    load();
    EXPECT_EQ(counter(), std::to_string(EconomyFixture::kStarterCoins + 30));
    EXPECT_EQ(stored("StarterCoinGiven"), 1);
}

}  // namespace
