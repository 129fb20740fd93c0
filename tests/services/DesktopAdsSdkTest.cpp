#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "services/ads/DesktopAdsSdk.h"

using namespace tidy;

namespace {

// Records what the stand-in puts on the screen and closes on demand.
struct FakePresenter : AdPresenter {
    // Taken from the latest full-screen advert: true ends it as watched, false as closed early. It
    // is empty until an advert is shown.
    std::function<void(bool)> closeFullScreen;
    int fullScreens = 0;
    bool banner = false;
    void showFullScreen(AdFormat, std::function<void(bool)> closed) override {
        ++fullScreens;
        closeFullScreen = std::move(closed);
    }
    void setBanner(bool visible, AdPosition) override { banner = visible; }
};

struct Recorder {
    std::vector<std::string> events;
    std::vector<engine::Connection> connections;
    // The handlers hold this recorder's address, so it has to stay where it is while they are
    // connected.
    void watch(AdUnit& u) {
        connections.push_back(u.OnAdLoaded.connect([this] { events.push_back("loaded"); }));
        connections.push_back(u.OnAdFailedToLoad.connect(
            [this](const std::string& m) { events.push_back("failed to load: " + m); }));
        connections.push_back(u.OnAdOpening.connect([this] { events.push_back("opening"); }));
        connections.push_back(u.OnAdFailedToShow.connect(
            [this](const std::string&) { events.push_back("failed to show"); }));
        connections.push_back(u.OnUserEarnedReward.connect([this] { events.push_back("reward"); }));
        connections.push_back(u.OnAdClosed.connect([this] { events.push_back("closed"); }));
    }
};

struct StandIn : ::testing::Test {
    // Both delays, for initialising and for loading, are zero, so waitIdle has no set time to sit
    // out.
    std::shared_ptr<DesktopAdsSdk> sdk = std::make_shared<DesktopAdsSdk>(
        DesktopAdsSdk::Options{0.0, 0.0, DesktopAdsSdk::FillMode::Fill});
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    Recorder rec;
    void SetUp() override { sdk->setPresenter(presenter); }
    // What the worker finished, delivered as the next frame would.
    void settle() {
        sdk->waitIdle();
        sdk->dispatchPending();
    }
    std::shared_ptr<AdUnit> loaded(AdFormat format) {
        auto u =
            format == AdFormat::Rewarded ? sdk->createRewarded("r") : sdk->createInterstitial("i");
        // Watching comes before loading, so the loaded or failed event is recorded too. With
        // NoFill the unit comes back not loaded.
        rec.watch(*u);
        u->loadAd({});
        settle();
        return u;
    }
};

TEST_F(StandIn, InitialisationCompletesOnTheWorkerAndIsDeliveredOnTheMainThread) {
    bool done = false;
    std::thread::id on;
    sdk->initialize([&] {
        done = true;
        on = std::this_thread::get_id();
    });
    sdk->waitIdle();
    // The worker has finished, yet the callback has not run: it waits for dispatchPending and then
    // runs on the thread that calls it.
    EXPECT_FALSE(done);
    sdk->dispatchPending();
    EXPECT_TRUE(done);
    EXPECT_EQ(on, std::this_thread::get_id());
}

TEST_F(StandIn, FillModesDecideWhatARewardedAdvertDoes) {
    struct Case {
        DesktopAdsSdk::FillMode mode;
        bool watched;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {DesktopAdsSdk::FillMode::Fill, true, {"loaded", "opening", "reward", "closed"}},
        {DesktopAdsSdk::FillMode::Fill, false, {"loaded", "opening", "closed"}},
        {DesktopAdsSdk::FillMode::NoFill, true, {"failed to load: No fill"}},
        {DesktopAdsSdk::FillMode::ShowFail, true, {"loaded", "failed to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DesktopAdsSdk::toString(c.mode)) + (c.watched ? " watched" : ""));
        rec = {};
        // Emptied so that a case whose advert never reaches the screen does not call the callback
        // left by the case before.
        presenter->closeFullScreen = nullptr;
        sdk->setFillMode(c.mode);
        auto u = loaded(AdFormat::Rewarded);
        u->show();
        if (presenter->closeFullScreen) presenter->closeFullScreen(c.watched);
        settle();
        EXPECT_EQ(rec.events, c.expected);
        EXPECT_FALSE(u->isLoaded()) << "a shown advert is used up";
    }
}

TEST_F(StandIn, AnAdvertDroppedBeforeItsEventsArriveGetsNone) {
    auto u = sdk->createInterstitial("i");
    rec.watch(*u);
    u->loadAd({});
    sdk->waitIdle();
    // The answer is already queued when the test lets go of its only reference, so the dispatch
    // below has a result for a unit nobody holds.
    u.reset();
    sdk->dispatchPending();
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(StandIn, BannersAreShownAndHiddenAsAStrip) {
    auto b = sdk->createBanner("b", AdPosition::Top);
    b->loadAd({});
    settle();
    b->show();
    EXPECT_TRUE(presenter->banner);
    b->hide();
    EXPECT_FALSE(presenter->banner);
    b->show();
    // Destroying a banner that is on the screen must take the strip down as well, without a hide
    // first.
    b->destroy();
    EXPECT_FALSE(presenter->banner);
}

TEST(StandInTiming, AnswersArriveInTheFrameTheirDelayEndsInEngineRealTime) {
    constexpr double kFrame = 1.0 / 60.0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::Engine engine;
        auto sdk = std::make_shared<DesktopAdsSdk>(DesktopAdsSdk::Options{0.41, 0.61});
        std::vector<std::shared_ptr<AdUnit>> units;
        std::vector<engine::Connection> connections;
        std::uint64_t readyFrame = 0, lastLoadFrame = 0;
        int loaded = 0;
        sdk->initialize([&] {
            readyFrame = engine::Time::frameCount();
            // Many requests at once: all are answered together 0.61 s later.
            for (int i = 0; i < 40; ++i) {
                units.push_back(sdk->createInterstitial("i"));
                connections.push_back(units.back()->OnAdLoaded.connect([&] {
                    ++loaded;
                    lastLoadFrame = engine::Time::frameCount();
                }));
                units.back()->loadAd({});
            }
        });
        // Frames are compared as differences, so the count the engine begins with does not matter.
        const std::uint64_t start = engine::Time::frameCount();
        for (int f = 0; f < 90; ++f) {
            engine.step(kFrame);
            sdk->dispatchPending();
        }
        // The first frames at or past 0.41 s, and 0.61 s after that.
        EXPECT_EQ(readyFrame - start, 25u);
        EXPECT_EQ(loaded, 40);
        EXPECT_EQ(lastLoadFrame - readyFrame, 37u);
    }
}

TEST(StandInOptions, FillModeNamesRoundTrip) {
    for (const char* name : {"fill", "nofill", "showfail"}) {
        const auto mode = DesktopAdsSdk::parseFillMode(name);
        ASSERT_TRUE(mode);
        EXPECT_EQ(DesktopAdsSdk::toString(*mode), name);
    }
    EXPECT_FALSE(DesktopAdsSdk::parseFillMode("sometimes"));
}

}  // namespace
