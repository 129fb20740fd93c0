/*
 * Plays the main menu as a user would: it loads the scene, steps frames, taps buttons by name and
 * then looks at the scene, the static flags, the reported events and the platform's records. Tests
 * that need a finished intro begin with menuReady, while those about the intro or the privacy
 * popup load the menu themselves and step through it. They cover the ways out of the menu, the
 * music that lives on between scenes, the popups that hold the menu back, and the clouds in a menu
 * left open.
 */
#include "engine/core/Tweens.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "presentation/CloudAnimation.h"
#include "shell/ExitPopUp.h"
#include "shell/ParentalGate.h"
#include "shell/TitleClipPiece.h"
#include "tests/shell/MenusFixture.h"

using namespace tidy;

namespace {

// The helpers look things up at each call, because every load replaces the scene's objects. clip
// expects the title to have a first child with a TitleClipPiece and does not check for it.
struct MainMenu : MenusFixture {
    std::vector<engine::Object*> musicObjects() { return engine.scene().findAll("BGMusic"); }
    TitleClipPiece& clip() { return *menu().title->child(0)->getComponent<TitleClipPiece>(); }
    bool interactable(const std::string& name) { return button(name).interactable(); }
};

TEST_F(MainMenu, TheIntroUncoversTheTitlePopsEveryLetterThenLetsThePlayButtonIn) {
    // With consent already stored, the privacy popup does not hold up the intro, so the times
    // below count from the load.
    engine::Prefs::setInt("Consent", 1);
    load(kMenu);
    EXPECT_FALSE(interactable("PlayButton"));
    // Camera 1 s, girl 0.5 s and title 0.5 s: the reveal has just begun.
    stepFor(2.1);
    EXPECT_GT(clip().clipAmount(), 0.8f);
    EXPECT_NEAR(menu().character->transform().position().y, -1.68f, 1e-3);
    EXPECT_NEAR(menu().title->transform().position().y, 2.35f, 1e-3);
    // A hundred one-frame steps of 0.01 uncover it all, then the letters pop.
    float largest = 0;
    std::vector<bool> popped(menu().textObject.size(), false);
    double uncoveredAt = -1;
    for (double t = 0; t < 4.6; t += kFrame) {
        // The value -1 means not yet uncovered, so only the first moment at zero is kept.
        if (uncoveredAt < 0 && clip().clipAmount() == 0.0f) uncoveredAt = t;
        engine.step(kFrame);
        for (std::size_t i = 0; i < popped.size(); ++i) {
            const float s = menu().textObject[i]->transform().localScale().x;
            if (s > 1.1f) popped[i] = true;
            largest = std::max(largest, s);
        }
    }
    // At 60 frames a second a hundred steps take about 1.67 s. Some 0.1 s of that had passed
    // before the loop, which leaves about 1.57 s.
    EXPECT_NEAR(uncoveredAt, 1.6, 0.1);
    EXPECT_EQ(std::count(popped.begin(), popped.end(), true), static_cast<long>(popped.size()));
    // Each letter must have been seen above 1.1, none may go beyond 1.2, and all must be back at 1
    // in the end. The small term allows for float rounding.
    EXPECT_LE(largest, 1.2f + 1e-3);
    for (auto& letter : menu().textObject) EXPECT_FLOAT_EQ(letter->transform().localScale().x, 1);

    stepFor(1.0);
    EXPECT_TRUE(interactable("PlayButton"));
    EXPECT_TRUE(interactable("MoreGamesButton"));
    EXPECT_TRUE(interactable("ExitButton"));
    EXPECT_FLOAT_EQ(object("RateUsButton").getComponent<engine::Image>()->color().a, 1);
    EXPECT_TRUE(menu().introFinished());
    EXPECT_TRUE(platform->neverSleep());
}

TEST_F(MainMenu, FirstTimeAndNewUserIsReportedOncePerInstallation) {
    menuReady();
    load(kMenu);
    EXPECT_EQ(events("MainMenu", "FirstTimePlay", "First Time And New User"), 1);
    // The count must hold for a second load in the same run and also for a new run. The stored
    // "Analytics" value of 1 remains from the first report.
    newRun();
    load(kMenu);
    EXPECT_EQ(events("MainMenu", "FirstTimePlay", "First Time And New User"), 1);
    EXPECT_EQ(engine::Prefs::getInt("Analytics"), 1);
}

TEST_F(MainMenu, ComingBackLeavesOneMusicObjectTheNewOneMutedWhenMusicIsOff) {
    menuReady();
    engine::Object* first = find("BGMusic");
    ASSERT_NE(first, nullptr);
    load("3. Hotel Outside Scene");
    ASSERT_EQ(musicObjects().size(), 1u);
    EXPECT_EQ(musicObjects()[0], first);
    EXPECT_TRUE(first->getComponent<engine::AudioSource>()->isPlaying());

    GameManager::musicState = false;
    // The menu brings its own music object while the old one is still alive. After a frame just
    // one may be left, and it must be the one bgMusic refers to. The pointer named first is not
    // used from here on, as its object may be gone.
    load(kMenu);
    engine.step(kFrame);
    const auto music = musicObjects();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(MainMenuScript::bgMusic.get(), music[0]);
    EXPECT_TRUE(music[0]->getComponent<engine::AudioSource>()->mute());
}

TEST_F(MainMenu, TheMusicPlaysAtTheSameLoudnessOnEveryVisitAndAfter) {
    GameManager::musicValue = 0.4f;
    auto volume = [&] {
        // Goes through the static handle each time, since a return to the menu can put another
        // object behind it.
        return MainMenuScript::bgMusic->getComponent<engine::AudioSource>()->volume();
    };
    menuReady();
    EXPECT_FLOAT_EQ(volume(), 0.4f) << "first visit";
    load("3. Hotel Outside Scene");
    load(kMenu);
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(volume(), 0.4f) << "a later visit";
    load("3. Hotel Outside Scene");
    EXPECT_FLOAT_EQ(volume(), 0.4f) << "the scene after it";
}

TEST_F(MainMenu, PlayReportsOnceArmsTheAdvertAndLeavesOnePointSixSecondsAfterTheFades) {
    menuReady();
    tap("PlayButton");
    // The second tap must do nothing: one event is counted, and the departure is still timed from
    // the first tap.
    tap("PlayButton");
    EXPECT_EQ(events("MainMenu", "PlayButtonClicked", "Play Button Clicked"), 1);
    EXPECT_FALSE(interactable("PlayButton"));
    EXPECT_FALSE(interactable("MoreGamesButton"));
    EXPECT_FALSE(find("Exit"));
    // The fades take 0.5 s from the first tap; 1.6 s later the loading screen.
    stepFor(0.5 - 4 * kFrame + 1.55);
    EXPECT_EQ(engine.sceneName(), kMenu);
    EXPECT_TRUE(GameManager::showAds);
    // The wait above ends a little short of 0.5 + 1.6 = 2.1 s after the first tap, with the menu
    // still there. This 0.15 s covers the rest.
    ASSERT_TRUE(stepUntilScene("LoadingScene", 0.15));
    EXPECT_EQ(LoadingScene::SceneNumber, SceneTable::kSelection);
    ASSERT_TRUE(stepUntilScene(kSelection, 12));
}

TEST_F(MainMenu, PlayBeforeTheButtonsHaveSlidInLeavesThemDeadAndTheLoadingScreenRunning) {
    engine::Prefs::setInt("Consent", 1);
    load(kMenu);
    // Stops in the short stretch where Play already answers but the intro is still bringing in the
    // other buttons.
    ASSERT_TRUE(stepUntil([&] { return interactable("PlayButton"); }, 12));
    ASSERT_FALSE(menu().introFinished()) << "the other buttons are still sliding in";
    tap("PlayButton");
    // The intro runs on after the tap. It must not switch a button back on as that button arrives.
    ASSERT_TRUE(stepUntil([&] { return menu().introFinished(); }, 2));
    for (const char* name :
         {"SettingButton", "PpButton", "RateUsButton", "ExitButton", "MoreGamesButton"}) {
        EXPECT_FALSE(interactable(name)) << name << " came back to life after Play";
        tap(name);
    }
    // The loading bar fills in game time, so a popup that stopped the clock would leave the
    // loading screen stuck.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a hidden button opened a popup";
    ASSERT_TRUE(stepUntilScene("LoadingScene", 3));
    ASSERT_TRUE(stepUntilScene(kSelection, 12));
}

TEST_F(MainMenu, PlayOfflineArmsNoAdvert) {
    // Being offline changes only the advert flag; Play still leads to the loading screen.
    setOnline(false);
    menuReady();
    tap("PlayButton");
    ASSERT_TRUE(stepUntilScene("LoadingScene", 3));
    EXPECT_FALSE(GameManager::showAds);
}

TEST_F(MainMenu, MoreGamesLeadsToTheMinigameSelectionWhoseBackComesHome) {
    menuReady();
    tap("MoreGamesButton");
    EXPECT_TRUE(GameManager::cameFromMainMenuScene);
    // Index 0 is the main menu in the scene table, which is where Back has to lead.
    EXPECT_EQ(GameManager::mainSceneToReturnTo, 0);
    EXPECT_FALSE(interactable("PlayButton"));
    ASSERT_TRUE(stepUntilScene(kMinigames, 8));
    EXPECT_FALSE(GameManager::showAds) << "no advert on the way to the minigames";
    stepFor(0.5);
    tap("BackButton");
    ASSERT_TRUE(stepUntilScene(kMenu, 8));
    EXPECT_FALSE(GameManager::cameFromMainMenuScene);
}

TEST_F(MainMenu, TheQuitPopupHidesTheButtonsAndNoBringsEveryOneBack) {
    menuReady();
    auto& popup = *find("Exit")->getComponent<ExitPopUp>();
    ASSERT_FALSE(find("ExitPopBg"));
    // One listed button was already hidden by the scene.
    popup.arrayOfButtonsToHide[1]->setActive(false);
    tap("ExitButton");
    EXPECT_TRUE(find("ExitPopBg"));
    EXPECT_TRUE(find("BlackTexture"));
    // find gives nothing for an object that is switched off, so this means hidden and not
    // destroyed.
    EXPECT_FALSE(find("PlayButton"));
    tap("NoButton");
    EXPECT_FALSE(find("ExitPopBg"));
    // No switches on the whole list and keeps no record of what was off before, so the button
    // hidden by hand comes on as well.
    for (auto& b : popup.arrayOfButtonsToHide) EXPECT_TRUE(b->activeSelf()) << b->name();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    tap("ExitButton");
    tap("YesButton");
    EXPECT_EQ(events("MainMenu", "QuitedGame", "Game Quited"), 1);
    EXPECT_EQ(platform->quitCalls(), 1);
}

TEST_F(MainMenu, TheBackKeyAsksToLeaveOnlyWhileTheMenuWaits) {
    // No consent is stored here, so the privacy popup opens after about a second and the intro
    // waits behind it.
    load(kMenu);
    pressBack();
    stepFor(1.1);
    ASSERT_TRUE(find("PersonalizeObjectPopUp"));
    pressBack();
    EXPECT_FALSE(find("ExitPopBg")) << "not over the privacy popup";
    tap("OkButton");
    pressBack();
    EXPECT_FALSE(find("ExitPopBg")) << "not during the intro";
    for (double t = 0; t < 12 && !menu().introFinished(); t += kFrame) engine.step(kFrame);

    pressBack();
    EXPECT_TRUE(find("ExitPopBg"));
    // The same key closes the popup it opened, and neither press may quit the game.
    pressBack();
    EXPECT_FALSE(find("ExitPopBg"));
    EXPECT_TRUE(find("PlayButton"));
    EXPECT_EQ(platform->quitCalls(), 0);

    tap("SettingButton");
    pressBack();
    EXPECT_FALSE(find("ExitPopBg")) << "not behind the settings panel";
}

TEST_F(MainMenu, TheRateButtonReportsAndOpensTheStoreOnlyForTheRightAnswer) {
    menuReady();
    tap("RateUsButton");
    EXPECT_EQ(events("MainMenu", "RateUs", "RateUs Button Clicked"), 1);
    ParentalGate& gate = *menu().parentalGate;
    ASSERT_TRUE(gate.isOpen());
    EXPECT_TRUE(platform->openedUrls().empty());
    EXPECT_TRUE(gameManager().gamePaused) << "the menu behind the gate takes no touches";

    tap("CloseButton");
    EXPECT_FALSE(gate.isOpen());
    EXPECT_FALSE(gameManager().gamePaused);
    EXPECT_TRUE(platform->openedUrls().empty());
    EXPECT_TRUE(interactable("PlayButton"));

    tap("RateUsButton");
    // Read after the gate has been opened again, so that it is the answer to the question now on
    // screen. An answer of 42, for example, is entered as Digit4 and then Digit2.
    const std::string answer = std::to_string(gate.question()->answer());
    for (char c : answer) tap(std::string("Digit") + c);
    tap("OkButton");
    EXPECT_FALSE(gate.isOpen());
    // Exactly one entry, although the gate was opened twice: closing it the first time opened
    // nothing.
    EXPECT_EQ(platform->openedUrls(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.tidytrip.game"});
}

// The menu's sky over a long wait: clouds keep coming, each keeps to the
// sky's band behind the girl and the title, and each leaves at the far side,
// so they never pile up in a menu left open.
TEST_F(MainMenu, CloudsDriftBehindTheTitleAndLeaveAtTheFarSide) {
    menuReady();
    auto& sky = *engine::Camera::main()->object().getComponent<CloudAnimation>();
    ASSERT_FALSE(sky.cloudsToInstantiate.empty());
    const int titleOrder =
        menu().title->getComponentInChildren<engine::SpriteRenderer>()->sortingOrder();
    const int girlOrder =
        menu().character->getComponentInChildren<engine::SpriteRenderer>()->sortingOrder();
    // A handle turns false when its object is destroyed, so it can show at the end that the first
    // cloud has left.
    engine::Handle<engine::Object> first;
    bool seen = false;
    std::size_t most = 0;
    for (int second = 0; second < 150; ++second) {
        stepFor(1);
        if (!seen && !sky.clouds.empty()) {
            first = sky.clouds.front();
            seen = true;
        }
        most = std::max(most, sky.clouds.size());
        for (const auto& c : sky.clouds) {
            // A false handle would mean that a removed cloud had left its entry behind in the
            // list.
            ASSERT_TRUE(c);
            const float y = c->transform().position().y;
            EXPECT_GE(y, sky.minY);
            EXPECT_LE(y, sky.maxY);
            const int order = c->getComponent<engine::SpriteRenderer>()->sortingOrder();
            EXPECT_LT(order, std::min(titleOrder, girlOrder));
        }
    }
    // With a cloud every 7 s and a minute to cross, about 60 / 7, or nearly 9, are in the sky at
    // once. If none were removed, 150 s would bring at least 12, even at one every 12 s, which is
    // above the limit of 10.
    EXPECT_GT(most, 1u);
    // Crossing takes about a minute; a cloud comes every 7 to 12 s.
    EXPECT_LE(most, 10u) << "clouds that reached the far side were not removed";
    EXPECT_FALSE(first) << "the first cloud is long gone";
}

}  // namespace
