#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/ImageCodec.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/ScreenBounds.h"
#include "services/ads/AdStandInView.h"
#include "services/ads/DesktopAdsSdk.h"
#include "services/ads/StandInAdPresenter.h"
#include "services/analytics/SqliteAnalyticsService.h"
#include "tests/services/AnalyticsRows.h"
#include "tests/shell/ShellFixture.h"

using namespace tidy;

namespace {

// The real loading screen drawn headless, with the desktop advert stand-in
// (answering at once) and the analytics file.
struct AdvertOnLoading : ShellFixture {
    std::shared_ptr<DesktopAdsSdk> desktop =
        std::make_shared<DesktopAdsSdk>(DesktopAdsSdk::Options{0.0, 0.0});
    SqliteAnalyticsService* file = nullptr;
    engine::Display* display = nullptr;

    void SetUp() override {
        ShellFixture::SetUp();
        auto d = std::make_unique<engine::Display>(engine::Display::Options{.headless = true});
        // The engine and the analytics service take over the objects made here; the plain pointers
        // serve to read pixels and to wait for the file.
        display = d.get();
        engine.addModule(std::move(d));
        desktop->setPresenter(std::make_shared<StandInAdPresenter>());
        AdsSdk::install(desktop);
        auto service = std::make_unique<SqliteAnalyticsService>(platform->dataFolder() + "/" +
                                                                SqliteAnalyticsService::kFileName);
        file = service.get();
        AnalyticsService::install(std::move(service));
    }
    // Lets the stand-in's worker finish and delivers what it raised.
    void settle() {
        desktop->waitIdle();
        engine.stepFrames(2, kFrame);
    }
    // How far the screen is from a piece of the advert's art drawn with its
    // top left at (left, top), over the piece less `inset` on each side
    // (where a piece with rounded corners is opaque).
    float differenceFrom(const engine::RgbImage& shot, const std::string& stem, int left, int top,
                         int inset = 0) {
        const auto art = engine::ImageCodec::load(engine::AssetPaths::art(stem));
        EXPECT_TRUE(art) << stem;
        // EXPECT does not leave the function, so missing art returns 1, well over the 0.03
        // allowed, and the comparison fails as well.
        if (!art) return 1;
        double sum = 0;
        int n = 0;
        // Every fourth pixel each way is sampled, one in sixteen, inside the inset.
        for (int y = inset; y < art->height - inset; y += 4) {
            for (int x = inset; x < art->width - inset; x += 4) {
                const engine::Color a = shot.pixel(left + x, top + y), b = art->pixel(x, y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++n;
            }
        }
        // The mean over the samples and the three colour channels; alpha is not compared.
        return static_cast<float>(sum / (3.0 * n));
    }
    // The advert's pieces where they belong, on its own fill.
    void expectTheStandInAdvert(const engine::RgbImage& shot) {
        // These are fixed pixel positions, so they hold only for the screen size the display
        // starts with.
        EXPECT_LT(differenceFrom(shot, "ad_frame_top", 0, 0), 0.03f);
        EXPECT_LT(differenceFrom(shot, "ad_frame_bottom", 0, 654), 0.03f);
        EXPECT_LT(differenceFrom(shot, "ad_frame_left", 0, 66), 0.03f);
        EXPECT_LT(differenceFrom(shot, "ad_frame_right", 1214, 66), 0.03f);
        EXPECT_LT(differenceFrom(shot, "ad_tag", 62, 62, 12), 0.03f);
        // Three points clear of the pieces. The 0.02 allowed is about 5 steps out of 255 in a
        // channel.
        const engine::Color fill = engine::Color::hex(0xEBF6FD);
        for (const auto& [x, y] :
             {std::pair{300, 400}, std::pair{1100, 600}, std::pair{250, 200}}) {
            const engine::Color c = shot.pixel(x, y);
            EXPECT_NEAR(c.r, fill.r, 0.02f) << x << "," << y;
            EXPECT_NEAR(c.g, fill.g, 0.02f) << x << "," << y;
            EXPECT_NEAR(c.b, fill.b, 0.02f) << x << "," << y;
        }
    }
};

TEST_F(AdvertOnLoading, JustPastHalfWayTheStandInAdvertCoversTheGameUntilClosed) {
    auto& net = engine.scene().create("MobAdsNetwork").addComponent<MobAdsNetwork>();
    engine.step(kFrame);
    net.InitializeAds();
    settle();  // initialised, loads asked for
    settle();  // loaded
    ASSERT_TRUE(MobAdsNetwork::interstitial && MobAdsNetwork::interstitial->isLoaded());

    GameManager::instance->ShowAdsOnScene();
    // The loop below gives up at 10 s of game time, so an advert that never comes fails the checks
    // instead of hanging the test.
    auto& loading = enterLoading(2);
    while (!engine.scene().find("AdStandIn") && engine::Time::time() < 10) engine.step(kFrame);
    engine.step(kFrame);  // drawn
    settle();             // the advert's opening event arrives

    EXPECT_GE(loading.LoadingBar->fillAmount(), 0.5f);
    // The advert is due at half way; the 0.05 above it leaves room for the frames stepped before
    // the game is paused.
    EXPECT_LT(loading.LoadingBar->fillAmount(), 0.55f);
    EXPECT_TRUE(find("AdsTextObject")) << "the advert caption is up under the advert";
    expectTheStandInAdvert(display->readPixels());
    EXPECT_TRUE(log.has("HandleInterstitialOpened event received"));

    // The game under the advert is paused; the close button comes within 5 s.
    const float paused = loading.LoadingBar->fillAmount();
    EXPECT_FALSE(find("AdCloseButton"));
    engine.stepFor(AdStandInView::kCloseAfterSeconds + 0.1, kFrame);
    // Compared exactly: while the advert is up the bar may not move at all.
    EXPECT_EQ(loading.LoadingBar->fillAmount(), paused);
    engine::Object* close = find("AdCloseButton");
    ASSERT_NE(close, nullptr);
    close->getComponent<engine::Button>()->click();
    settle();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(find("AdStandIn"));
    EXPECT_TRUE(log.has("HandleInterstitialClosed event received"));

    // This leaves the loading scene, so `loading` must not be used after it.
    stepUntilLeft();
    EXPECT_EQ(engine.sceneName(), "3. Hotel Outside Scene");
    // The service has to finish its writing before the file is read over a second connection.
    file->waitIdle();
    const auto rows = readAnalyticsRows(file->path());
    const AnalyticsRow shown{1, "Loading", "Interstitial", "Interstitial Ad Shown"};
    // Whole rows are compared, run number included, and a count of one also rules out the advert
    // being reported twice.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), shown), 1);
}

TEST_F(AdvertOnLoading, ARewardedStandInRewardsOnlyWhenWatchedToTheEnd) {
    auto& net = engine.scene().create("MobAdsNetwork").addComponent<MobAdsNetwork>();
    engine.step(kFrame);
    net.InitializeAds();
    settle();
    settle();
    // The second pass shows the advert that loaded after the first was closed, which is why each
    // pass ends with one more settle().
    for (double watchFor : {1.0, AdStandInView::kVideoSeconds + 0.1}) {
        SCOPED_TRACE(watchFor);
        ASSERT_TRUE(MobAdsNetwork::rewardedAd->isLoaded());
        int success = 0, fail = 0;
        net.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
        engine.step(kFrame);
        // There is no button to press before kCloseAfterSeconds, so the watch of 1.0 s lasts at
        // least 0.1 s beyond that. That time has to stay below kVideoSeconds, or the first pass
        // would no longer be an early close.
        engine.stepFor(std::max(watchFor, AdStandInView::kCloseAfterSeconds + 0.1), kFrame);
        ASSERT_NE(find("AdCloseButton"), nullptr);
        if (watchFor < AdStandInView::kVideoSeconds) {
            EXPECT_LT(find("AdTimeTrack")->getComponent<engine::Image>()->fillAmount(), 1.0f);
        }
        find("AdCloseButton")->getComponent<engine::Button>()->click();
        settle();
        EXPECT_EQ(success, watchFor >= AdStandInView::kVideoSeconds ? 1 : 0);
        // Closing early is not a failure, and no third callback is given here to report it.
        EXPECT_EQ(fail, 0);
        settle();  // the next one loads
    }
}

// A scene played in portrait turns the screen: the advert's close button
// stays within reach and the banner moves to the new edge, clear of play.
TEST_F(AdvertOnLoading, OnATallScreenTheAdvertFitsAndTheBannerKeepsToTheEdge) {
    // Separate from the presenter that SetUp gave the SDK, and called directly, so no worker has
    // to be waited for.
    StandInAdPresenter presenter;
    // The banner goes up before the screen turns and the scene changes, so an existing strip has
    // to move and to outlast the load.
    presenter.setBanner(true, AdPosition::Bottom);
    display->setOrientation(engine::Display::Orientation::Portrait);
    const engine::Vec2 screen = engine::Display::logicalSize();
    ASSERT_LT(screen.x, screen.y);
    engine.registry().add("Tall", [](engine::Scene&) {});
    engine.loadSceneNow("Tall");
    engine.step(kFrame);
    const auto banner = engine::ScreenBounds::of(*find("AdBanner"));
    ASSERT_TRUE(banner);
    // Here y counts upwards from the bottom, so a centre near 40 is at the lower edge, while the
    // close button below must lie in the upper half.
    EXPECT_NEAR(banner->center.y, 40, 1) << "on the bottom edge";

    bool closed = false;
    presenter.showFullScreen(AdFormat::Rewarded, [&](bool) { closed = true; });
    engine.step(kFrame);
    engine.stepFor(AdStandInView::kCloseAfterSeconds + 0.1, kFrame);
    engine::Object* close = find("AdCloseButton");
    ASSERT_NE(close, nullptr);
    const engine::Vec2 at = screenOf(*close);
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, screen.x);
    EXPECT_GT(at.y, screen.y / 2);
    EXPECT_LT(at.y, screen.y);
    const auto card = engine::ScreenBounds::of(*find("AdCard"));
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->size().x, screen.x, 1) << "the card across the width";
    // Time alone must not end the advert. The click does, and the callback runs within it, with no
    // engine step needed.
    EXPECT_FALSE(closed);
    close->getComponent<engine::Button>()->click();
    EXPECT_TRUE(closed);
    display->setOrientation(engine::Display::Orientation::Landscape);
}

}  // namespace
