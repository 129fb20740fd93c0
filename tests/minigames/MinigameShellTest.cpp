// The minigame shell as the labyrinth carries it: instructions, the win
// sequence and payout, collect after a video, the game-over popup, replay
// and the ways out.
#include "engine/physics/Collider.h"
#include "minigames/LabyrinthFixture.h"

namespace {

using ShellTest = LabyrinthFixture;

// The coin badge rests at local y 440. A payout slides it down by 159, to 281, and later back up
// to this value.
constexpr float kBadgeRest = 360 + 80;

float badgeY(LabyrinthFixture& f) {
    return f.object("CoinObject").transform().localPosition().y;
}

std::string prizeWords(LabyrinthFixture& f) {
    return f.object("Prize").getComponent<engine::Text>()->text();
}

// `child` counts within the panel, not the popup that holds it. On the win panel 2 and 3 are the
// two ways to collect, 4 and 5 replay and exit; the game-over panel has its buttons at 2 and 3.
// The child must exist and carry a Button, because neither is checked here.
bool pressable(engine::Object& panel, int child) {
    return panel.child(child)->getComponent<engine::Button>()->interactable();
}

// SetUp has already loaded the scene and run one frame, so the first half reads the state before
// any input and the second half the state after play() closes the instructions.
TEST_F(ShellTest, TheSceneOpensOnItsInstructionsWithTheHudLocked) {
    EXPECT_TRUE(active("StartingPopUp"));
    EXPECT_FALSE(maze().gameStarted);
    EXPECT_FALSE(button("BackButton").interactable());
    EXPECT_TRUE(analytics->has("MiniGame", "GameScene", kScene));
    EXPECT_TRUE(object("MinigameMusic").getComponent<engine::AudioSource>()->isPlaying());
    // Nothing of the win or game-over popups shows, and nothing can be pressed.
    EXPECT_FALSE(object("WinPopUp").child(0)->activeSelf());
    // The panel grows from scale 0 to about 0.65, and winShowing() needs more than 0.64, so zero
    // here means the growth has not begun.
    EXPECT_EQ(winPanel().transform().localScale().x, 0);
    for (int i = 2; i <= 5; ++i) EXPECT_FALSE(pressable(winPanel(), i)) << i;

    play();
    EXPECT_FALSE(active("StartingPopUp"));
    EXPECT_TRUE(maze().gameStarted);
    EXPECT_TRUE(button("BackButton").interactable());
}

TEST_F(ShellTest, TheMenusMusicIsMutedUnderTheMinigamesOwn) {
    engine::Object& music = engine.scene().create("BGMusic");
    auto& source = music.addComponent<engine::AudioSource>();
    // Without this the object would go with the old scene, and the load below would find no menu
    // music to mute.
    engine.scene().keepAcrossLoads(music);
    // Unmuted beforehand, so the mute seen later can only come from the load.
    ASSERT_FALSE(source.mute());
    load();
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(object("MinigameMusic").getComponent<engine::AudioSource>()->isPlaying());
}

// The times add up from the start of the roll: 0.6 s in rollIntoGoal(), the cheer at full strength
// by 1.6 s, no popup yet at 4.1 s, and the popup grown by 5.1 s. The helper win() waits 5.6 s in
// all and so lands after this sequence.
TEST_F(ShellTest, AWinShowsACheerThenGrowsTheWinPopupWithAnAdvert) {
    startAds();
    play();
    rollIntoGoal();
    EXPECT_FALSE(maze().gameStarted);
    EXPECT_FALSE(rolling());
    EXPECT_FALSE(button("BackButton").interactable());
    const std::string line = object("CheerText").getComponent<engine::Text>()->text();
    // The cheer may be any entry of the list, so the test asks for membership and not for one
    // fixed line.
    EXPECT_NE(std::find(maze().cheerTextToShow.begin(), maze().cheerTextToShow.end(), line),
              maze().cheerTextToShow.end());
    stepFor(1.0);
    EXPECT_NEAR(cheerAlpha(), 1, 0.01);
    EXPECT_EQ(platform->vibrations(), 1);
    stepFor(2.5);
    EXPECT_FALSE(winShowing());
    stepFor(1.0);
    EXPECT_TRUE(winShowing());
    EXPECT_NEAR(cheerAlpha(), 0, 0.01);
    EXPECT_EQ(sdk->count("show", tidy::AdFormat::Interstitial), 1);
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(pressable(winPanel(), i)) << i;
    // No completion is reported for the labyrinth.
    EXPECT_EQ(analytics->count("MiniGame", "LevelCompleted", "*"), 0);
}

TEST_F(ShellTest, AWinAfterTheBackButtonShowsNothingAndTheSceneLeaves) {
    tidy::GameManager::sceneToReturnTo = tidy::SceneTable::kMinigameSelection;
    play();
    tap("BackButton");
    rollIntoGoal();
    // The goal turning solid proves that the ball did reach it. Without this check, a ball that
    // missed would also give no cheer and no vibration, and the test would pass for the wrong
    // reason.
    EXPECT_FALSE(object("GoalCollider").getComponent<engine::Collider>()->isTrigger());
    EXPECT_NEAR(cheerAlpha(), 0, 1e-6);
    EXPECT_EQ(platform->vibrations(), 0);
    stepUntilLeft(3.0);
    EXPECT_EQ(platform->vibrations(), 0);
    EXPECT_EQ(engine.sceneName(), "LoadingScene");
    EXPECT_EQ(tidy::LoadingScene::SceneNumber, tidy::SceneTable::kMinigameSelection);
}

// Times count from the press: the badge still rests at 0.9 s, is down at 1.6 s, is rising at 6.8 s
// and is back at 7.1 s; the win popup shows again by 7.7 s. Other tests wait 7.1 s after a collect
// to cover this whole trip.
TEST_F(ShellTest, APlainCollectPaysOnceOnTheBadgesTimingAndOffersOnlyReplayAndExit) {
    win();
    EXPECT_EQ(prizeWords(*this), "+ 30");
    EXPECT_EQ(object("PrizeCoin").getComponent<engine::Image>()->sprite().name(), "eco_coin");
    const std::int32_t before = coins();
    tap("CollectButton");
    EXPECT_FALSE(active("WinPopUp"));
    stepFor(0.9);
    EXPECT_FLOAT_EQ(badgeY(*this), kBadgeRest);
    stepFor(0.7);  // 1 s wait and a 0.5 s slide
    EXPECT_FLOAT_EQ(badgeY(*this), kBadgeRest - 159);
    // The stored balance is complete as soon as the badge is down, although the back button stays
    // locked for a while longer.
    EXPECT_EQ(coins(), before + maze().coinsToAward);
    EXPECT_FALSE(button("BackButton").interactable());
    stepFor(4.0);
    // The wallet has counted the coins in and hands the HUD back.
    EXPECT_TRUE(button("BackButton").interactable());
    stepFor(1.2);  // 6.8 s after the press: on its way up
    EXPECT_LT(badgeY(*this), kBadgeRest);
    stepFor(0.3);
    EXPECT_FLOAT_EQ(badgeY(*this), kBadgeRest);

    stepFor(0.6);
    ASSERT_TRUE(winShowing());
    EXPECT_FALSE(pressable(winPanel(), 2));
    EXPECT_FALSE(pressable(winPanel(), 3));
    EXPECT_TRUE(pressable(winPanel(), 4));
    EXPECT_TRUE(pressable(winPanel(), 5));
    // The prize line says the coins were taken, not that they wait.
    EXPECT_EQ(prizeWords(*this), "Taken!");
    EXPECT_EQ(object("PrizeCoin").getComponent<engine::Image>()->sprite().name(), "mg_prize_taken");
    tap("CollectButton");
    // Ten seconds is longer than a full badge trip, so a second payment or a delayed departure
    // would have shown by now.
    stepFor(10);
    EXPECT_EQ(coins(), before + maze().coinsToAward);
    EXPECT_EQ(engine.sceneName(), kScene);
}

// Despite the X2 in the button's name, the video pays `coinsToAward` once. The badge needs about
// 7.1 s and the scene stays at least another 1.8 s after that, so the departure never cuts the
// payout short.
TEST_F(ShellTest, AWatchedVideoPaysOnceAndLeavesAfterTheBadgeIsBack) {
    startAds();
    tidy::GameManager::cameFromSelectionScene = true;
    tidy::GameManager::sceneToReturnTo = tidy::SceneTable::kMinigameSelection;
    tidy::GameManager::maxSceneCounter = 5;
    win();
    // Worked out before the press, while the balance is still untouched.
    const std::int32_t paid = coins() + maze().coinsToAward;
    tap("CollectX2Button");
    EXPECT_FALSE(active("WinPopUp"));
    EXPECT_TRUE(maze().collectX2Pressed);
    EXPECT_EQ(sdk->count("show", tidy::AdFormat::Rewarded), 1);
    // The reward is reported before the close. A close without a reward takes the other path,
    // which brings the win popup back unpaid.
    sdk->fire(rewarded(), tidy::AdEvent::UserEarnedReward);
    sdk->fire(rewarded(), tidy::AdEvent::Closed);
    engine.step(kFrame);

    stepFor(7.1);  // the badge down and back
    EXPECT_EQ(coins(), paid);
    EXPECT_EQ(engine.sceneName(), kScene);
    const double left = stepUntilLeft(4.0);
    EXPECT_GT(left, 1.8);
    EXPECT_EQ(engine.sceneName(), "LoadingScene");
    EXPECT_EQ(tidy::LoadingScene::SceneNumber, tidy::SceneTable::kMinigameSelection);
    EXPECT_EQ(tidy::GameManager::sceneCounter, 1);
    EXPECT_EQ(coins(), paid);
}

TEST_F(ShellTest, AVideoClosedBeforeItsEndBringsTheWinPopupBackWithItsChoices) {
    startAds();
    win();
    const std::int32_t before = coins();
    tap("CollectX2Button");
    ASSERT_EQ(sdk->count("show", tidy::AdFormat::Rewarded), 1);
    sdk->fire(rewarded(), tidy::AdEvent::Closed);
    engine.step(kFrame);
    ASSERT_TRUE(winShowing());
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(pressable(winPanel(), i)) << i;
    EXPECT_FALSE(active("RewardedVideoNotAvailablePopUp")) << "the video was there";
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(prizeWords(*this), "+ 30") << "nothing was taken";
    // A reward the advert reports after all is not paid behind the popup.
    tidy::MobAdsNetwork::instance->OnSuccess();
    // Long enough for a whole badge trip, so a payment set off by the late reward would have
    // reached the balance.
    stepFor(7.1);
    EXPECT_EQ(coins(), before);
    tap("CollectButton");
    stepFor(7.1);
    EXPECT_EQ(coins(), before + maze().coinsToAward);
}

// After the notice is dismissed, the ordinary collect pays once and the scene then leaves by
// itself. This differs from a plain collect with no video asked for, which stays and offers replay
// and exit.
TEST_F(ShellTest, AVideoAskedForOfflinePaysNothingUntilTheNoticeHandsThePopupBack) {
    startAds();
    win();
    const std::int32_t before = coins();
    const std::int32_t paid = before + maze().coinsToAward;
    setOnline(false);
    tap("CollectX2Button");
    stepFor(3);
    EXPECT_TRUE(active("NoInternetPopUp"));
    EXPECT_FALSE(active("WinPopUp"));
    EXPECT_EQ(coins(), before);

    tap("OkButton");
    ASSERT_TRUE(winShowing());
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(pressable(winPanel(), i)) << i;
    tap("CollectButton");
    stepFor(7.1);
    EXPECT_EQ(coins(), paid);
    stepUntilLeft(4.0);
    EXPECT_EQ(engine.sceneName(), "LoadingScene");
    // Checked again after the departure, so that leaving cannot add a second payment.
    EXPECT_EQ(coins(), paid);
}

// Replay goes straight back into the labyrinth, never through the loading
// screen; the game-over popup's replay cannot be pressed twice.
TEST_F(ShellTest, ReplayReloadsTheSceneDirectly) {
    for (const char* from : {"PlayAgainButton", "ReplayButton"}) {
        SCOPED_TRACE(from);
        load();
        if (std::string(from) == "PlayAgainButton") {
            win();
        } else {
            play();
            // A step of 1 empties the whole bar on the first tick, so the loss comes after one
            // `fillSpeed` interval. The extra second lets the game-over panel grow to full size.
            maze().fillDifference = 1;
            stepFor(maze().fillSpeed + 1.0);
            ASSERT_TRUE(gameoverPanel().transform().localScale().x > 0.64f);
        }
        // The button sits in the panel and the panel in the popup, hence two parents up. The
        // reference is taken before the press because the popup is hidden afterwards.
        engine::Object& popUp = *object(from).parent()->parent();
        tap(from);
        EXPECT_FALSE(popUp.activeSelf());
        if (std::string(from) == "ReplayButton") {
            EXPECT_FALSE(pressable(*popUp.child(1), 2));
            EXPECT_FALSE(pressable(*popUp.child(1), 3));
        }
        // The scene has the same name before and after a replay, so the name cannot show that a
        // reload took place. The handle to the old ball turns false once that ball is destroyed,
        // and this ends the loop.
        const engine::Handle<engine::Object> oldBall(ball());
        double took = 0;
        bool loading = false;
        for (; oldBall && took < 3.0; took += kFrame) {
            engine.step(kFrame);
            // Looked at on every frame, since a brief pass through the loading screen would be
            // gone by the time the loop ends.
            loading = loading || engine.sceneName() == "LoadingScene";
        }
        EXPECT_FALSE(oldBall);
        EXPECT_FALSE(loading);
        EXPECT_EQ(engine.sceneName(), kScene);
        EXPECT_GT(took, 0.8);
        // The new scene gets its first frame here, as it does in load(), before its popup is
        // looked up.
        engine.step(kFrame);
        EXPECT_TRUE(active("StartingPopUp"));
    }
}

TEST_F(ShellTest, ExitAndLeaveGoThroughTheLoadingScreenToWhereTheChildCameFrom) {
    struct Case {
        const char* button;
        // A lower bound in seconds for the time between press and departure. The upper bound is
        // the 4 s limit given to stepUntilLeft(), after which the scene name check fails.
        double wait;
    };
    for (const Case c :
         {Case{"ExitButton", 1.8}, Case{"LeaveButton", 0.8}, Case{"BackButton", 0.8}}) {
        SCOPED_TRACE(c.button);
        tidy::GameManager::sceneToReturnTo = tidy::SceneTable::kMinigameSelection;
        load();
        if (std::string(c.button) == "ExitButton") {
            win();
        } else if (std::string(c.button) == "LeaveButton") {
            play();
            maze().fillDifference = 1;
            stepFor(maze().fillSpeed + 1.0);
        } else {
            play();
        }
        // The number of requests made so far is also the index of the first one made after the
        // press. The size is asserted before that index is used, so a missing request fails the
        // test instead of reading past the end.
        const std::size_t asked = platform->orientationRequests().size();
        tap(c.button);
        const double took = stepUntilLeft(4.0);
        EXPECT_GT(took, c.wait);
        EXPECT_EQ(engine.sceneName(), "LoadingScene");
        EXPECT_EQ(tidy::LoadingScene::SceneNumber, tidy::SceneTable::kMinigameSelection);
        // Landscape is asked for before the loading screen.
        ASSERT_GT(platform->orientationRequests().size(), asked);
        EXPECT_EQ(platform->orientationRequests()[asked],
                  engine::Platform::Orientation::LandscapeLeft);
    }
}

}  // namespace
