// Rewarded-video offers: the story badge of the test scene, and the
// minigames' collect-after-advert offer in small stand-in minigame scenes.
#include "economy/EconomyFixture.h"
#include "economy/MinigameRewardTarget.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/store/SqliteFixture.h"
#include "tests/services/LogRecorder.h"
#include "tests/support/PieceScene.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr const char* kBadge = "EconomyTestMusicBadge";

struct RewardedVideoFixture : EconomyFixture {
    LogRecorder log;

    // The ad service as the main menu leaves it: started, a rewarded
    // advert loaded.
    void startAds() {
        engine.step(kFrame);
        // A test may call startAds() once for each scene it enters, but the SDK is to be
        // initialized a single time, so the call is skipped when one is already on record.
        if (sdk->count("initialize") == 0) tidy::MobAdsNetwork::instance->InitializeAds();
        sdk->completeInitialization();
        // The SDK's answers reach the game on the next frames.
        engine.step(kFrame);
        engine.step(kFrame);
        // The pointer is checked before it is used on the next line. A failed ASSERT leaves only
        // this helper, so the calling test would still run on after it.
        ASSERT_TRUE(rewarded());
        ASSERT_TRUE(rewarded()->isLoaded());
    }
    std::shared_ptr<tidy::AdUnit> rewarded() { return sdk->last(tidy::AdFormat::Rewarded); }
    // The child watches to the end, or closes the advert early.
    void watch(bool toTheEnd) {
        // Both events go to the unit picked here. Asking again after the first event could return
        // a newer advert, and the close would then reach one that was never shown. The reward is
        // fired before the close, so a close without it means the child stopped early.
        auto unit = rewarded();
        if (toTheEnd) sdk->fire(unit, tidy::AdEvent::UserEarnedReward);
        sdk->fire(unit, tidy::AdEvent::Closed);
        // The SDK's answers are handed to the game on a later frame, so without this step the test
        // would look before anything had happened.
        engine.step(kFrame);
    }
    void failToShow() {
        sdk->fire(rewarded(), tidy::AdEvent::FailedToShow, "No fill");
        engine.step(kFrame);
    }
    void offline() { platform->setReachability(engine::Platform::Reachability::NotReachable); }
    bool active(const char* name) { return find(name) != nullptr; }
    bool hudLocked() { return !button("EarnButton").interactable(); }
    bool toyUnlocked() {
        // Tint and button are checked together, because a toy that only looks open, or only
        // reacts, is not unlocked.
        auto* b = object("MusicToy").getComponent<engine::Button>();
        return b->interactable() && b->targetImage()->color() == engine::Color::white();
    }
    bool reported(const std::string& category, const std::string& kind, const std::string& text) {
        return analytics->has(category, kind, text);
    }
};

using StoryOfferTest = RewardedVideoFixture;

TEST_F(StoryOfferTest, AWatchedAdvertUnlocksItsItemForGood) {
    startAds();
    ASSERT_FALSE(toyUnlocked());
    tap(kBadge);
    ASSERT_TRUE(active("VideoAdPopUp"));
    EXPECT_TRUE(hudLocked());

    tap("YesButton");
    EXPECT_TRUE(log.has("Rewarded Video Shown"));
    // The space at the front is part of the expected text. In the minigame offer the scene's name
    // stands before it.
    EXPECT_TRUE(reported("GamePlay", "RewardedAdShown", " Rewarded Ad Shown"));
    EXPECT_EQ(sdk->count("show", tidy::AdFormat::Rewarded), 1);
    watch(true);

    EXPECT_TRUE(log.has("Rewarded Video Successfull"));
    EXPECT_TRUE(reported("GamePlay", "RewardGiven", " Rewarded Given"));
    EXPECT_FALSE(active("VideoAdPopUp"));
    EXPECT_FALSE(active(kBadge));
    EXPECT_EQ(stored(kBadge), 1);
    EXPECT_TRUE(toyUnlocked());
    EXPECT_FALSE(hudLocked());

    // After the reload only the stored key can tell the scene that the badge was earned.
    load();
    EXPECT_FALSE(active(kBadge));
    EXPECT_TRUE(toyUnlocked());
}

TEST_F(StoryOfferTest, AWatchedAdvertTheDiskRefusesStaysUnlockedAndIsStoredLater) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    // With a busy timeout of 0 a locked database refuses a write at once, so the test does not sit
    // waiting for the lock.
    engine::Prefs::install(engine::PrefsStore::open(path, /*busyTimeoutMs=*/0));
    load();
    startAds();
    SqliteFixture other(path);
    // In SQLite this takes the write lock for the second connection, and the store cannot write
    // until it is released. The unlock has to survive the next load from what the store keeps in
    // memory.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    tap(kBadge);
    tap("YesButton");
    watch(true);
    EXPECT_TRUE(toyUnlocked());
    load();  // the next visit still has it
    EXPECT_FALSE(active(kBadge));

    // The lock must be released before the store is dropped, or its last attempt to write would be
    // refused as well.
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    engine::Prefs::install(nullptr);  // quitting writes what waits
    // A fresh connection reads the file itself, so the value cannot come from the memory of the
    // store just closed.
    EXPECT_EQ(SqliteFixture(path).text("SELECT value FROM prefs WHERE key = '" +
                                       std::string(kBadge) + "'"),
              "1");
}

TEST_F(StoryOfferTest, DecliningPutsTheBadgeBackAndFreesTheHud) {
    startAds();
    tap(kBadge);
    tap("NoButton");
    EXPECT_FALSE(active("VideoAdPopUp"));
    EXPECT_TRUE(active(kBadge));
    EXPECT_FALSE(hudLocked());
    EXPECT_FALSE(toyUnlocked());
    // Declining must not reach the SDK at all, even though startAds() left an advert loaded and
    // ready.
    EXPECT_EQ(sdk->count("show", tidy::AdFormat::Rewarded), 0);
    EXPECT_FALSE(engine::Prefs::hasKey(kBadge));
}

TEST_F(StoryOfferTest, AnAdvertClosedEarlyLeavesTheOfferOpenToDecline) {
    startAds();
    tap(kBadge);
    tap("YesButton");
    watch(false);
    EXPECT_TRUE(active("VideoAdPopUp"));
    EXPECT_FALSE(log.has("Rewarded Video Successfull"));
    // Closing early is neither a success nor a failure, so neither is logged. The offer stays open
    // with the HUD locked, and the child still has to answer it.
    EXPECT_FALSE(log.has("Rewarded Video Failed"));
    EXPECT_TRUE(hudLocked());

    tap("NoButton");
    EXPECT_FALSE(hudLocked());
    EXPECT_TRUE(active(kBadge));
    EXPECT_FALSE(engine::Prefs::hasKey(kBadge));
}

TEST_F(StoryOfferTest, OfflineTheNoticeReplacesTheOfferAndAsksForNoAdvert) {
    startAds();
    // The connection goes only after the advert has loaded, so the missing network is what stops
    // the offer, not the lack of an advert.
    offline();
    tap(kBadge);
    tap("YesButton");
    EXPECT_FALSE(active("VideoAdPopUp"));
    ASSERT_TRUE(active("NoInternetPopUp"));
    EXPECT_FALSE(log.has("Rewarded Video Shown"));
    EXPECT_FALSE(reported("GamePlay", "RewardedAdShown", " Rewarded Ad Shown"));
    EXPECT_EQ(sdk->count("show", tidy::AdFormat::Rewarded), 0);

    tap("OkButton");
    EXPECT_FALSE(active("NoInternetPopUp"));
    EXPECT_FALSE(hudLocked());
    EXPECT_TRUE(active(kBadge));
}

TEST_F(StoryOfferTest, AFailedAdvertShowsTheNotAvailableNoticeAndGivesNothing) {
    startAds();
    tap(kBadge);
    tap("YesButton");
    failToShow();
    EXPECT_TRUE(log.has("Rewarded Video Failed"));
    EXPECT_TRUE(reported("GamePlay", "RewardedAdFailed", " Rewarded Ad Failed"));
    EXPECT_FALSE(active("VideoAdPopUp"));
    ASSERT_TRUE(active("RewardedVideoNotAvailablePopUp"));
    // The HUD stays locked while one popup replaces the other. Only the OK on the notice frees it,
    // so the child cannot tap the scene behind it.
    EXPECT_TRUE(hudLocked());

    tap("OkButton");
    EXPECT_FALSE(active("RewardedVideoNotAvailablePopUp"));
    EXPECT_FALSE(hudLocked());
    EXPECT_TRUE(active(kBadge));
    EXPECT_FALSE(toyUnlocked());
    EXPECT_FALSE(engine::Prefs::hasKey(kBadge));
}

TEST_F(StoryOfferTest, NoAdvertReadyFailsAtOnce) {
    // The ad service has not finished starting: the failure comes before
    // the request returns.
    tap(kBadge);
    tap("YesButton");
    // Neither startAds() nor failToShow() ran, yet the outcome is the same notice as for an advert
    // that fails to show.
    EXPECT_TRUE(active("RewardedVideoNotAvailablePopUp"));
    EXPECT_FALSE(active("VideoAdPopUp"));
}

// A minigame's controller as the offer sees it: on the main camera.
struct SpyController : engine::Component, tidy::MinigameRewardTarget {
    // Counters instead of flags, so that a second call for the same advert shows up as 2.
    int shown = 0;
    int failed = 0;
    void RewardShown() override { ++shown; }
    void RewardFailed() override { ++failed; }
};

struct MinigameOfferTest : RewardedVideoFixture {
    // A minigame scene reduced to what the offer touches: the controller on
    // the camera, another one elsewhere that must never be called, and the
    // offer with its two notices.
    static void buildMinigame(engine::Scene& scene) {
        // Static because the registry takes it as the builder for any scene name; it runs again
        // each time such a scene is loaded.
        std::vector<engine::SceneError> errors;
        // On errors the builder reports them and stops, since the camera looked up below might
        // then not exist.
        if (!loadPieceScene(scene, kOffer, errors)) {
            for (const auto& e : errors) ADD_FAILURE() << e.text();
            return;
        }
        // An ad service from a scene entered earlier may still be alive, so one is added only when
        // there is none.
        if (!tidy::MobAdsNetwork::instance) {
            scene.create("MobAdsNetwork").addComponent<tidy::MobAdsNetwork>();
        }
        scene.find("Main Camera")->addComponent<SpyController>();
        // A search of the whole scene for a controller could find this one. Its counters staying
        // at 0 show that the offer goes to the camera instead.
        scene.create("Decoy").addComponent<SpyController>();
    }
    // The popups' OK buttons are tied to the offer by object and method name, so renaming either
    // handler means changing this text too. Each notice has its own handler.
    static constexpr const char* kOffer = R"(
scene = "MinigameOffer"
include = ["SceneBase"]

[[object]]
name = "RewardedVideo"
[object.RewardedVideoScriptForMinigame]
NoInternetPopUp = "Canvas/NoInternetPopUp"
RewardedVideoNotAvailablePopUp = "Canvas/RewardedVideoNotAvailablePopUp"

[[object]]
name = "NoInternetPopUp"
parent = "Canvas"
prefab = "NoticePopup"
[object.child."Panel/OkButton".Button]
onClick = { target = "RewardedVideo", method = "OKButtonPressedForNoInternet" }

[[object]]
name = "RewardedVideoNotAvailablePopUp"
parent = "Canvas"
prefab = "NoticePopup"
[object.child."Panel/OkButton".Button]
onClick = { target = "RewardedVideo", method = "OkButtonPressedForRewardedVideoNotAvailable" }
)";
    // The same reduced scene is registered under whatever name is given. The name is then all that
    // differs between the rounds, and it decides whether the offer calls a controller.
    void enter(const std::string& name) {
        engine.registry().add(name, buildMinigame);
        engine.loadSceneNow(name);
        engine.step(kFrame);
    }
    tidy::RewardedVideoScriptForMinigame& offer() {
        return *object("RewardedVideo").getComponent<tidy::RewardedVideoScriptForMinigame>();
    }
    SpyController& own() { return *engine::Camera::main()->object().getComponent<SpyController>(); }
    SpyController& decoy() { return *object("Decoy").getComponent<SpyController>(); }
};

TEST_F(MinigameOfferTest, AWatchedAdvertCallsOnlyThisScenesController) {
    for (const char* scene : {"10. Ball Labyrinth Scene", "11. Animal Puzzle Scene",
                              "12. Dot To Dot Scene", "13. Car Rush Minigame Scene"}) {
        SCOPED_TRACE(scene);
        enter(scene);
        startAds();
        // Reports from the start of the ads and from earlier rounds are dropped, so the checks
        // below see only this offer.
        analytics->clear();
        offer().ShowRewardedAd();
        EXPECT_TRUE(
            reported("MiniGame", "RewardedAdShown", std::string(scene) + " Rewarded Ad Shown"));
        watch(true);
        // A repeated answer to the same request pays nothing more.
        tidy::MobAdsNetwork::instance->OnSuccess();
        EXPECT_TRUE(reported("MiniGame", "RewardGiven", std::string(scene) + " Reward Given"));
        // Still 1 after two successes, the one from watch() and the direct one: the first answer
        // uses up the request.
        EXPECT_EQ(own().shown, 1);
        EXPECT_EQ(own().failed, 0);
        EXPECT_EQ(decoy().shown, 0);
        EXPECT_FALSE(active("NoInternetPopUp"));
        EXPECT_FALSE(active("RewardedVideoNotAvailablePopUp"));
    }
}

TEST_F(MinigameOfferTest, InAnyOtherSceneAWatchedAdvertCallsNoController) {
    enter("4. Hotel Lobby Scene");
    startAds();
    // The advert is watched and logged as a success as in the minigames, but this scene is not one
    // of the four above, so the reward goes to nobody, not even the controller on the camera.
    offer().VideoAdButtonPressed();
    watch(true);
    EXPECT_TRUE(log.has("Rewarded Video Successfull"));
    EXPECT_EQ(own().shown, 0);
    EXPECT_EQ(decoy().shown, 0);
}

TEST_F(MinigameOfferTest, OfflineOnlyTheNoticeShowsAndItsOkHandsThePopupBack) {
    enter("12. Dot To Dot Scene");
    startAds();
    offline();
    offer().ShowRewardedAd();
    EXPECT_TRUE(active("NoInternetPopUp"));
    EXPECT_FALSE(active("RewardedVideoNotAvailablePopUp"));
    EXPECT_FALSE(log.has("Rewarded Video Shown"));
    EXPECT_EQ(
        analytics->count("MiniGame", "RewardedAdShown", "12. Dot To Dot Scene Rewarded Ad Shown"),
        0);
    // While the notice is open the controller has heard nothing. It is told of the failure only by
    // the OK, so its own popup does not return underneath the notice.
    EXPECT_EQ(own().failed, 0);

    tap("OkButton");
    EXPECT_FALSE(active("NoInternetPopUp"));
    // Without this the child would sit before no popup with a locked HUD.
    EXPECT_EQ(own().failed, 1);
    EXPECT_EQ(own().shown, 0);
    // Called directly because the button is gone with the notice. A repeated OK must not report
    // the failure twice.
    offer().OKButtonPressedForNoInternet();
    EXPECT_EQ(own().failed, 1);
}

TEST_F(MinigameOfferTest, AFailedAdvertShowsItsNoticeAndItsOkHandsThePopupBack) {
    enter("11. Animal Puzzle Scene");
    startAds();
    offer().ShowRewardedAd();
    failToShow();
    EXPECT_TRUE(log.has("Rewarded Video Failed"));
    EXPECT_TRUE(
        reported("MiniGame", "RewardedAdFailed", "11. Animal Puzzle Scene Rewarded Ad Failed"));
    ASSERT_TRUE(active("RewardedVideoNotAvailablePopUp"));
    // The failure is already logged and reported, but the controller has to wait for the OK, just
    // as in the offline case.
    EXPECT_EQ(own().failed, 0);

    tap("OkButton");
    EXPECT_FALSE(active("RewardedVideoNotAvailablePopUp"));
    EXPECT_EQ(own().failed, 1);
    EXPECT_EQ(own().shown, 0);
    // A reward arriving after the failure pays nothing.
    tidy::MobAdsNetwork::instance->OnSuccess();
    EXPECT_EQ(own().shown, 0);
}

}  // namespace
