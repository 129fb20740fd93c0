/*
 * Takes the loading screen from entry to the scene it leads to. A bar fills in game time, an armed
 * interstitial is shown at half way, and a full bar fades the scene out and loads the target. The
 * tests start the ad service if they need it, arm an advert through GameManager's static flags,
 * enter with a scene number and step frames until the screen is left. The fader's opacity limits
 * and its drawing are checked at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/Overlay.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "shell/ScreenFader.h"
#include "tests/shell/ShellFixture.h"

using namespace tidy;

namespace {

using Loading = ShellFixture;

// Both helpers read live widgets of the loading screen, so they must not be called once that
// screen has been left.
float fill(LoadingScene& l) {
    return l.LoadingBar->fillAmount();
}
std::string label(LoadingScene& l) {
    return l.percentageText->text();
}

TEST_F(Loading, OfflineShowsTheOrdinaryCaptionNoAdvertAndLoadsTheTarget) {
    startAds();
    setOnline(false);
    GameManager::instance->ShowAdsOnScene();
    EXPECT_FALSE(GameManager::showAds);
    auto& l = enterLoading(1);
    EXPECT_TRUE(l.loadingTextObject->activeSelf());
    EXPECT_FALSE(l.adsTextObject->activeSelf());
    EXPECT_TRUE(analytics->has("Loading", "LoadingStart", "Loading Scene"));

    std::string lastLabel;
    while (engine.sceneName() == "LoadingScene" && engine::Time::time() < 10) {
        // Read before the step, because the step may load the target and take the screen away. The
        // last value kept is thus the text that stood there when the final frame began.
        lastLabel = label(l);
        engine.step(kFrame);
    }
    EXPECT_EQ(lastLabel, "100%");
    EXPECT_EQ(engine.sceneName(), "2. Selection Scene");
    EXPECT_EQ(interstitialsShown(), 0);
    EXPECT_EQ(sdk->count("show", AdFormat::Interstitial), 0);
    EXPECT_TRUE(log.has(".....................Loading The Desired Scene....................."));
}

TEST_F(Loading, OnlineShowsTheAdvertCaptionAndOneInterstitialAtTheFirstFrameAtHalfWay) {
    startAds();
    GameManager::instance->ShowAdsOnScene();
    ASSERT_TRUE(GameManager::showAds);
    auto& l = enterLoading(2);
    EXPECT_TRUE(l.adsTextObject->activeSelf());
    EXPECT_FALSE(l.loadingTextObject->activeSelf());
    EXPECT_TRUE(analytics->has("Loading", "Banner", "Banner Ad Shown"));

    float before = fill(l);
    while (sdk->count("show", AdFormat::Interstitial) == 0 && engine::Time::time() < 10) {
        // After the loop this still holds the fill from before the frame that showed the advert.
        // Below 0.5 here and at least 0.5 afterwards pins the show to the frame of the crossing.
        before = fill(l);
        engine.step(kFrame);
    }
    EXPECT_LT(before, 0.5f);
    EXPECT_GE(fill(l), 0.5f) << "shown in the first frame at or past half way";
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_FALSE(GameManager::showAds);

    stepUntilLeft();
    EXPECT_EQ(engine.sceneName(), "3. Hotel Outside Scene");
    EXPECT_EQ(sdk->count("show", AdFormat::Interstitial), 1);
    EXPECT_EQ(interstitialsShown(), 1);
}

TEST_F(Loading, TheAdvertCaptionIsShownOnlyForAnAdvertThatCanCome) {
    // Set by hand with no ad service started: the flag alone must not bring up the advert caption.
    GameManager::showAds = true;
    auto& unstarted = enterLoading(1);
    EXPECT_TRUE(unstarted.loadingTextObject->activeSelf()) << "no ad service";
    EXPECT_FALSE(unstarted.adsTextObject->activeSelf()) << "no ad service";
    stepUntilLeft();

    sdk->setAutoFill(false);
    startAds();
    GameManager::instance->ShowAdsOnScene();
    auto& l = enterLoading(1);
    EXPECT_FALSE(l.adsTextObject->activeSelf()) << "no fill";
    EXPECT_TRUE(l.loadingTextObject->activeSelf()) << "no fill";
    stepFor(0.5);
    // Automatic filling is off, so the advert loads only when the test says so, half a second
    // after entry. The caption has to change while the bar is running, not just on entry.
    sdk->fire(sdk->last(AdFormat::Interstitial), AdEvent::Loaded);
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_TRUE(l.adsTextObject->activeSelf()) << "an advert that loads while the bar fills";
    EXPECT_FALSE(l.loadingTextObject->activeSelf());
}

TEST_F(Loading, ShowAdsOnHomeAloneAlsoBringsExactlyOneAdvertAndIsCleared) {
    startAds();
    // Pacing is not called here, so the caption and the advert have to come from this flag.
    GameManager::showAdsOnHome = true;
    auto& l = enterLoading(0);
    EXPECT_TRUE(l.adsTextObject->activeSelf());
    stepUntilLeft();
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_FALSE(GameManager::showAdsOnHome);
    EXPECT_EQ(engine.sceneName(), "1. Main Menu Scene");
}

TEST_F(Loading, ASecondLoadingScreenWithoutPacingShowsNoAdvert) {
    startAds();
    GameManager::instance->ShowAdsOnScene();
    enterLoading(1);
    stepUntilLeft();
    // The first screen used up the arming and nothing arms a new advert before this one, so the
    // total stays at 1.
    auto& second = enterLoading(3);
    EXPECT_TRUE(second.loadingTextObject->activeSelf());
    stepUntilLeft();
    EXPECT_EQ(engine.sceneName(), "4. Hotel Lobby Scene");
    EXPECT_EQ(interstitialsShown(), 1);
}

TEST_F(Loading, OneLongFrameFromBelowHalfToFullStillShowsTheAdvertThenLoadsNextFrame) {
    startAds();
    GameManager::instance->ShowAdsOnScene();
    auto& l = enterLoading(4);
    engine.stepFor(1.0, kFrame);
    ASSERT_LT(fill(l), 0.5f);
    // A single step jumps over both the half and the full mark. The advert must still come first:
    // the bar reads 100%, but barFilled is still false and the scene changes only in the next
    // frame.
    engine.step(3.0);
    EXPECT_EQ(fill(l), 1.0f);
    EXPECT_EQ(label(l), "100%");
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_FALSE(l.barFilled);
    EXPECT_EQ(engine.sceneName(), "LoadingScene");
    engine.step(kFrame);
    EXPECT_EQ(engine.sceneName(), "5. Hotel Room Scene");
}

TEST_F(Loading, ANumberOutsideTheTableOrASceneThatCannotLoadGoesToTheMainMenu) {
    // This number is inside the table, but its scene can no longer be loaded. The other three
    // numbers have no entry at all, and both kinds of failure must end in the main menu.
    engine.registry().remove(tidy::SceneTable::name(tidy::SceneTable::kDressUp));
    for (int bad : {13, -1, 99, tidy::SceneTable::kDressUp}) {
        SCOPED_TRACE(bad);
        // Each case must write its own error; one left over from the case before would hide a
        // missing message.
        log.clear();
        enterLoading(bad);
        stepUntilLeft();
        EXPECT_EQ(engine.sceneName(), "1. Main Menu Scene");
        EXPECT_TRUE(log.hasError("loading the main menu instead"));
    }
}

TEST_F(Loading, TheLoadingScreenFollowsTheDeviceAndUnmutesTheMusic) {
    auto& music = engine.scene().create("BGMusic");
    auto& source = music.addComponent<engine::AudioSource>();
    source.setMute(true);
    // The music object has to survive the load, both for the loading screen to find it and for the
    // source reference to stay valid.
    engine.scene().keepAcrossLoads(music);
    enterLoading(1);
    EXPECT_FALSE(source.mute());
    ASSERT_FALSE(platform->orientationRequests().empty());
    EXPECT_EQ(platform->orientationRequests().back(), engine::Platform::Orientation::AutoRotation);
}

TEST_F(Loading, TheBarFreezesWhileTheGameIsPaused) {
    auto& l = enterLoading(1);
    engine.stepFor(0.5, kFrame);
    const float f = fill(l);
    engine::Time::setTimeScale(0);  // an advert covers the game
    engine.stepFor(2.0, kFrame);
    EXPECT_EQ(fill(l), f);
    // The time scale is static, so it is put back to keep it from stopping later tests.
    engine::Time::setTimeScale(1);
}

// Notes the fader's direction late in each frame, before a scene change.
class FaderWatch : public engine::Component {
public:
    std::vector<int> seen;

protected:
    void lateUpdate() override {
        // The fader is looked up in every frame because each scene has its own. A frame without
        // one adds no entry.
        if (auto* f = ScreenFader::instance.get()) seen.push_back(f->FadingDirection);
    }
};

TEST_F(Loading, AFullBarFadesTheSceneOutAsItLoadsTheTarget) {
    auto& l = enterLoading(1);
    auto& watch = engine.scene().create("Watch").addComponent<FaderWatch>();
    // Kept across the load so that its notes can still be read after the loading scene has gone.
    engine.scene().keepAcrossLoads(watch.object());
    engine.step(kFrame);
    ASSERT_EQ(watch.seen, std::vector<int>{-1});
    // Filling the bar by hand skips the wait. The next frame must turn the fader from -1 to 1 and
    // load the target, and the watch sees the turn because it runs before the scene changes.
    l.LoadingBar->setFillAmount(1);
    engine.step(kFrame);
    EXPECT_EQ(watch.seen.back(), 1);
    EXPECT_EQ(engine.sceneName(), "2. Selection Scene");
}

// One run of the fader from a given opacity. A negative expected value is a marker, since opacity
// can't be negative: it asks only that the scene is still partly covered.
struct FaderCase {
    int direction;
    float start;
    double seconds;
    float expected;
};

TEST_F(Loading, TheFaderClampsItsOpacity) {
    // Clearing from 1 takes 1.25 s, which is about 0.8 a second. At that rate 0.9 would reach 1.06
    // after 0.2 s, so it must be held at 1, and the longer runs must stay at the limit.
    const FaderCase cases[] = {
        {+1, 0.9f, 0.2, 1.0f},
        {+1, 0.9f, 3.0, 1.0f},
        {-1, 1.0f, 1.25 - 2 * kFrame, -1},  // still partly covered
        {-1, 1.0f, 1.25 + kFrame / 2, 0.0f},
        {-1, 1.0f, 4.0, 0.0f},
        {0, 0.4f, 1.0, 0.4f},
    };
    auto& fader = *ScreenFader::instance;
    engine::Overlay overlay;
    for (const FaderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " for " + std::to_string(c.seconds));
        fader.a = c.start;
        fader.FadingDirection = c.direction;
        // The small term absorbs rounding in the summed frame times, which could otherwise add a
        // step to a run of whole frames.
        for (double t = 0; t + 1e-9 < c.seconds; t += kFrame) {
            engine.step(kFrame);
            overlay.clear();
            fader.drawOverlay(overlay);
        }
        if (c.expected < 0) {
            EXPECT_GT(fader.a, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(fader.a, c.expected);
        }
        EXPECT_GE(fader.a, 0.0f);
        EXPECT_LE(fader.a, 1.0f);
    }
    // With direction 0 the opacity stays at 0.5, so the tint can be compared exactly. One command
    // must cover the whole 1280 by 720 screen.
    fader.a = 0.5f;
    fader.FadingDirection = 0;
    overlay.clear();
    fader.drawOverlay(overlay);
    ASSERT_EQ(overlay.commands().size(), 1u);
    EXPECT_EQ(overlay.commands()[0].depth, -1000);
    EXPECT_FLOAT_EQ(overlay.commands()[0].tint.a, 0.5f);
    EXPECT_EQ(overlay.commands()[0].screen.size(), engine::Vec2(1280, 720));
}

}  // namespace
