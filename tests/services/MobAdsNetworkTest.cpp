/*
 * Exercises the advert service against a scripted SDK that records the calls made to it and raises
 * events when told to. A test brings the service up, has the SDK report that an advert loaded,
 * closed or failed, and checks which calls, log lines and outcome callbacks follow. Events raised
 * by the SDK are queued until an engine step hands them to the service on the main thread. The
 * current banner, interstitial and rewarded units and the service instance are static members, so
 * they are shared by all service objects and a replaced unit has to be held by the test if it is
 * to be looked at afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Time.h"
#include "shell/ParentalGate.h"

#include "tests/services/AdServiceFixture.h"
#include "tests/support/PieceScene.h"

using namespace tidy;

namespace {

using AdService = AdServiceFixture;

TEST_F(AdService, OfflineStartMakesNoSdkCallAndOneRetryInitialisesOnceOnline) {
    setOnline(false);
    net->InitializeAds();
    net->InitializeAds();  // a second call while a retry is pending adds none
    EXPECT_TRUE(net->initializedCalled);
    engine.stepFor(10.0, kFrame);  // two retries, both offline
    EXPECT_EQ(sdk->count("initialize"), 0);

    setOnline(true);
    // Retries come about 5 s apart. At 14.9 s the third may or may not have run, depending on how
    // the frame times add up, so nought and one are both accepted; by 15.1 s it must have run.
    engine.stepFor(4.9, kFrame);
    EXPECT_LE(sdk->count("initialize"), 1);
    engine.stepFor(0.2, kFrame);
    EXPECT_EQ(sdk->count("initialize"), 1) << "one pending retry, so one initialisation";
    EXPECT_EQ(sdk->pauseOnBackground(), std::optional<bool>(true));

    sdk->completeInitialization();
    EXPECT_FALSE(net->initialized) << "completion waits for the main thread";
    engine.step(kFrame);
    EXPECT_TRUE(net->initialized);
    EXPECT_EQ(net->interstitialCounter, 0);
    EXPECT_EQ(sdk->count("load", AdFormat::Interstitial), 1);
    EXPECT_EQ(sdk->count("load", AdFormat::Banner), 1);
    EXPECT_EQ(sdk->count("load", AdFormat::Rewarded), 1);

    net->InitializeAds();
    EXPECT_EQ(sdk->count("initialize"), 1) << "initialised: nothing more to do";
}

TEST_F(AdService, ScheduledRetriesWaitRealTimeNotGameTime) {
    setOnline(false);
    net->InitializeAds();
    setOnline(true);
    engine::Time::setTimeScale(0);  // an advert or a panel has paused the game
    // Game time stands still while these frames pass, so a retry that counted game time would
    // never come due.
    engine.stepFor(5.1, kFrame);
    EXPECT_EQ(sdk->count("initialize"), 1);
}

// One stored consent value and what must follow from it. An empty consentSet means the key is
// missing, and an empty mediationConsent means the SDK was told nothing, which differs from being
// told false.
struct ConsentCase {
    std::optional<int> consentSet;
    bool npa;
    std::optional<bool> mediationConsent;
};

TEST_F(AdService, RequestsAreForChildrenAndNonPersonalisedUnlessConsentIsSet) {
    const ConsentCase cases[] = {
        {std::nullopt, true, std::nullopt},
        {0, true, false},
        {2, true, false},
        {1, false, true},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.consentSet ? std::to_string(*c.consentSet) : "missing");
        TearDown();
        // A new SDK and empty prefs for each case, so that calls and a stored value from the case
        // before are not counted in this one.
        sdk = std::make_shared<ScriptedAdsSdk>();
        AdsSdk::install(sdk);
        engine::Prefs::install(engine::PrefsStore::inMemory());
        if (c.consentSet) engine::Prefs::setInt("ConsentSet", *c.consentSet);
        // An initialised service ignores a further InitializeAds, so the flag is cleared to make
        // ready() start it again under this case's prefs.
        net->initialized = false;
        ready();
        EXPECT_EQ(sdk->mediationConsent(), c.mediationConsent);
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
            const auto* load = sdk->lastCall("load", f);
            ASSERT_NE(load, nullptr);
            // A personalised request reads as empty text here, not as "0".
            EXPECT_EQ(load->request.extra("npa"), c.npa ? "1" : "");
            EXPECT_EQ(load->request.keywords(), std::vector<std::string>{"game"});
        }
    }
    // These are constants, checked while compiling: a change to them stops the build instead of
    // failing a case.
    static_assert(AdRequest::childDirected() && AdRequest::underAgeOfConsent());
    static_assert(AdRequest::maxAdContentRating() == "G");
}

TEST_F(AdService, ABannerHiddenWhileLoadingIsHiddenWhenItLoads) {
    ready();
    // The banner has been asked for but has not loaded. The hide has to be remembered, so that the
    // loaded event does not put the banner up, until showBanner undoes it.
    net->HideBanner();
    fire(AdFormat::Banner, AdEvent::Loaded);
    EXPECT_TRUE(log.has("HandleAdLoaded event received"));
    EXPECT_FALSE(MobAdsNetwork::bannerView->visible());
    EXPECT_EQ(sdk->count("show", AdFormat::Banner), 0);

    net->showBanner();
    EXPECT_TRUE(MobAdsNetwork::bannerView->visible());
}

TEST_F(AdService, ABannerLoadedBeforeInitialisationIsNotShownAndIsReplaced) {
    net->showBanner();  // no banner yet: starts loading one
    ASSERT_EQ(sdk->count("load", AdFormat::Banner), 1);
    // Held here so that the first banner can still be looked at once the service has replaced it.
    auto early = sdk->last(AdFormat::Banner);
    fire(AdFormat::Banner, AdEvent::Loaded);
    EXPECT_FALSE(early->visible());

    ready();
    EXPECT_TRUE(early->destroyed());
    EXPECT_NE(MobAdsNetwork::bannerView, early);
    fire(AdFormat::Banner, AdEvent::Loaded);
    EXPECT_TRUE(MobAdsNetwork::bannerView->visible());
}

TEST_F(AdService, BannerSitsAtTheBottomInTheCarRushOnlyAlsoWhenMadeOnItsLoadingScreen) {
    struct Case {
        const char* scene;
        int target;
        AdPosition expected;
    };
    // The scene's own name decides, except on the loading screen, where the number of the scene to
    // come does. So 12 gives the bottom on the loading screen but leaves the banner at the top in
    // another scene.
    const Case cases[] = {
        {"13. Car Rush Minigame Scene", 0, AdPosition::Bottom},
        {"Other", 12, AdPosition::Top},
        {"LoadingScene", 12, AdPosition::Bottom},
        {"LoadingScene", 3, AdPosition::Top},
    };
    ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LoadingScene::SceneNumber = c.target;
        engine.loadSceneNow(c.scene);
        // The place is chosen when a banner is made, so each case asks for a new one after its
        // scene has loaded.
        net->loadBanner();
        EXPECT_EQ(MobAdsNetwork::bannerView->position(), c.expected);
    }
    EXPECT_EQ(MobAdsNetwork::instance.get(), net) << "the service survives scene loads";
}

TEST_F(AdService, InterstitialsRotateThroughTheUnits) {
    // Set before ready(), because initialising already loads the first unit of this list.
    net->InterstitialIds = {"u0", "u1", "u2"};
    ready();
    EXPECT_EQ(lastLoadedUnit(AdFormat::Interstitial), "u0");

    net->ShowInterstitial();  // nothing loaded: shows nothing, loads the next unit
    EXPECT_EQ(sdk->count("show", AdFormat::Interstitial), 0);
    EXPECT_EQ(lastLoadedUnit(AdFormat::Interstitial), "u1");

    fire(AdFormat::Interstitial, AdEvent::Loaded);
    net->ShowInterstitial();
    EXPECT_EQ(sdk->count("show", AdFormat::Interstitial), 1);
    fire(AdFormat::Interstitial, AdEvent::Closed);  // closed: the next unit at once
    EXPECT_TRUE(log.has("HandleInterstitialClosed event received"));
    EXPECT_EQ(lastLoadedUnit(AdFormat::Interstitial), "u2");

    fire(AdFormat::Interstitial, AdEvent::FailedToLoad, "No fill");
    EXPECT_TRUE(log.has("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_EQ(lastLoadedUnit(AdFormat::Interstitial), "u2") << "no reload after a failure";
    // The failed unit stays in place until this call, which finds nothing loaded and moves on,
    // wrapping round from u2 to u0.
    net->ShowInterstitial();
    EXPECT_EQ(lastLoadedUnit(AdFormat::Interstitial), "u0");

    net->LoadInterstitial(7);  // out of range: the next in rotation
    EXPECT_EQ(lastLoadedUnit(AdFormat::Interstitial), "u1");
    // Five loads in all, u0, u1, u2, u0 and u1. Each but the first replaces a unit, which makes
    // four destroyed.
    EXPECT_EQ(sdk->count("destroy", AdFormat::Interstitial), 4) << "each one destroyed on replace";
}

TEST_F(AdService, ShowInterstitialOfflineLoadsNothing) {
    ready();
    setOnline(false);
    // Counted after ready(), whose own load must not be taken for one made by the show below.
    const int loads = sdk->count("load", AdFormat::Interstitial);
    net->ShowInterstitial();
    EXPECT_EQ(sdk->count("load", AdFormat::Interstitial), loads);
}

// Counts rather than flags, so that a callback run twice for one advert shows up as 2.
struct Outcomes {
    int success = 0;
    int fail = 0;
    int closedEarly = 0;
};

TEST_F(AdService, RewardedWithNothingLoadedFailsBeforeReturning) {
    Outcomes o;
    net->ShowRewardedAd([&] { ++o.success; }, [&] { ++o.fail; });
    // Read with no engine step in between: the failure callback has to run inside ShowRewardedAd
    // itself.
    EXPECT_EQ(o.fail, 1);
    EXPECT_EQ(sdk->count("create", AdFormat::Rewarded), 0) << "not initialised: nothing loads";
    EXPECT_FALSE(log.has("Rewarded ad is not ready yet"));

    ready();  // one now loads, but has not finished
    net->ShowRewardedAd([&] { ++o.success; }, [&] { ++o.fail; });
    EXPECT_EQ(o.fail, 2);
    EXPECT_EQ(o.success, 0);
    EXPECT_TRUE(log.has("Rewarded ad is not ready yet"));
    // One load from initialising and one started by the show that found nothing ready.
    EXPECT_EQ(sdk->count("load", AdFormat::Rewarded), 2) << "a new load starts";
}

TEST_F(AdService, RewardedOutcomesAfterShowing) {
    struct Case {
        const char* what;
        std::vector<AdEvent> events;
        int success;
        int fail;
        int closedEarly;
        const char* logLine;
    };
    // The reward event is what tells watched from closed early. A close without it counts neither
    // as success nor as failure but goes to the third callback.
    const Case cases[] = {
        {"watched",
         {AdEvent::Opening, AdEvent::UserEarnedReward, AdEvent::Closed},
         1,
         0,
         0,
         "RewardedAdClosed event received"},
        {"closed early",
         {AdEvent::Opening, AdEvent::Closed},
         0,
         0,
         1,
         "RewardedAdClosed event received"},
        {"failed to show",
         {AdEvent::FailedToShow},
         0,
         1,
         0,
         "RewardedAdFailedToShow event received with message: broken"},
    };
    // The service is brought up once. Each case shows the unit that the end of the case before it
    // made the service load, so a case that ends without a new load would upset the next.
    ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        fire(AdFormat::Rewarded, AdEvent::Loaded);
        EXPECT_TRUE(log.has("RewardedAdLoaded event received"));
        Outcomes o;
        net->ShowRewardedAd([&] { ++o.success; }, [&] { ++o.fail; }, [&] { ++o.closedEarly; });
        EXPECT_EQ(o.fail + o.success, 0) << "nothing before the advert reports";
        // The unit and the count are taken before the events go out, because handling them
        // replaces rewardedAd and starts another load.
        const auto shown = sdk->last(AdFormat::Rewarded);
        const int loads = sdk->count("load", AdFormat::Rewarded);
        for (AdEvent e : c.events) sdk->fire(shown, e, "broken");
        engine.step(kFrame);
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(o.fail, c.fail);
        EXPECT_EQ(o.closedEarly, c.closedEarly);
        EXPECT_TRUE(log.has(c.logLine));
        EXPECT_EQ(sdk->count("load", AdFormat::Rewarded), loads + 1) << "the next one loads";
        EXPECT_NE(MobAdsNetwork::rewardedAd, shown);
    }
}

TEST_F(AdService, EventsRaisedOnAnotherThreadReachHandlersOnTheMainThreadOnly) {
    ready();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> seenOn;
    // Nothing has loaded yet, so this call runs the empty failure callback and starts a new load.
    // The unit fired and shown below is that new one.
    net->ShowRewardedAd([&] { seenOn.push_back(std::this_thread::get_id()); }, [] {});
    fire(AdFormat::Rewarded, AdEvent::Loaded);
    net->ShowRewardedAd([&] { seenOn.push_back(std::this_thread::get_id()); }, [] {});

    auto unit = sdk->last(AdFormat::Rewarded);
    std::thread sdkThread([&] {
        sdk->fire(unit, AdEvent::UserEarnedReward);
        sdk->fire(unit, AdEvent::Closed);
    });
    // Joined before the checks, so both events have been raised and no other thread can be
    // touching seenOn.
    sdkThread.join();
    EXPECT_TRUE(seenOn.empty()) << "nothing runs until the main thread takes the events";
    EXPECT_EQ(sdk->pendingEvents(), 2u);
    engine.step(kFrame);
    // Two events but one entry: the reward and the close together make a single success.
    ASSERT_EQ(seenOn.size(), 1u);
    EXPECT_EQ(seenOn.front(), mainThread);
}

TEST_F(AdService, ASecondServiceDestroysItselfAndTheFirstStays) {
    auto& copy = engine.scene().create("MobAdsNetwork").addComponent<MobAdsNetwork>();
    // The second object is gone after this step, so the reference to its component must not be
    // used from here on.
    engine.step(kFrame);
    EXPECT_EQ(MobAdsNetwork::instance.get(), net);
    EXPECT_EQ(engine.scene().findAll("MobAdsNetwork").size(), 1u);
    (void)copy;
}

TEST_F(AdService, StartLogsThePackageNameOrAnErrorWhenEmpty) {
    EXPECT_TRUE(log.has("Package Name IS :com.tidytrip.game"));
    engine.loadSceneNow("Other");
    // The service outlives scene loads, so it is destroyed through the scene its object is in,
    // which need not be the engine's current one.
    MobAdsNetwork::instance->object().scene().destroy(MobAdsNetwork::instance->object());
    engine.step(kFrame);
    // With an instance still set, the new service below would destroy itself as a second copy.
    ASSERT_FALSE(MobAdsNetwork::instance);
    auto& fresh = engine.scene().create("MobAdsNetwork").addComponent<MobAdsNetwork>();
    // Cleared before the step, in which the new service starts and looks at its package name.
    fresh.PackageName.clear();
    engine.step(kFrame);
    EXPECT_TRUE(log.hasError("Enter a valid package name in inspector view!"));
}

TEST_F(AdService, RateUsOpensTheStorePageOnlyBehindTheGrownUpsGate) {
    net->RateUs();
    EXPECT_TRUE(platform->openedUrls().empty()) << "no gate in this scene";
    ASSERT_TRUE(addPieceScene(engine.scene(), R"(
scene = "Gate"
[[object]]
name = "ParentalGateCanvas"
prefab = "ParentalGate"
)"));
    auto gates = engine.scene().findObjectsOfType<tidy::ParentalGate>(true);
    ASSERT_EQ(gates.size(), 1u);
    tidy::ParentalGate& gate = *gates[0];
    engine.step(kFrame);
    net->RateUs();
    ASSERT_TRUE(gate.isOpen());
    EXPECT_TRUE(platform->openedUrls().empty());
    // Keys in the answer one digit at a time from the left: 12 is pressed as 1, then 2.
    for (char c : std::to_string(gate.question()->answer())) gate.DigitPressed(c - '0');
    gate.OkPressed();
    // The whole list is compared, so the page opens just once and the earlier call, made with no
    // gate, is not carried out late.
    EXPECT_EQ(platform->openedUrls(),
              std::vector<std::string>{"market://details?id=" + net->PackageName});
    EXPECT_FALSE(net->PackageName.empty());
}

}  // namespace
