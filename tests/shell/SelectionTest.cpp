/*
 * Exercises the story selection and the minigame selection: which cards are laid out, what a tap
 * on one does, and where the way out leads. Tests that need a scene to be absent register the
 * scenes before loading, since the first load otherwise registers them all. Most then tap a card
 * or button and let leftFor() run to the loading screen, whose static SceneNumber holds the chosen
 * target. A `stop` flag on each script marks that a way out has begun, after which further presses
 * must do nothing.
 */
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "shell/EnableDisableItems.h"
#include "shell/MinigameSelectionScript.h"
#include "shell/SelectionScript.h"
#include "tests/shell/MenusFixture.h"

using namespace tidy;

namespace {

struct Selection : MenusFixture {
    SelectionScript& story() { return *object("Main Camera").getComponent<SelectionScript>(); }
    MinigameSelectionScript& minigames() {
        return *object("Main Camera").getComponent<MinigameSelectionScript>();
    }
    // The loading screen's target once the fade-out-and-load sequence ran.
    std::int32_t leftFor() {
        // No scene has the number -1, so a way out that does not reach the loading screen within
        // four seconds fails the caller's comparison.
        if (!stepUntilScene("LoadingScene", 4)) return -1;
        return LoadingScene::SceneNumber;
    }
};

TEST_F(Selection, OverlappingPicturesChooseTheEarlierOne) {
    load(kSelection);
    auto card = [&](const char* name, float x) -> engine::Handle<engine::Object> {
        engine::Object& o = engine.scene().create(name);
        o.transform().setPosition({x, 0, 0});
        // Each card is a box two units wide about its x: A covers -1 to 1 and B covers 0 to 2, so
        // they overlap from 0 to 1.
        o.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
        return o;
    };
    const std::vector<engine::Handle<engine::Object>> cards = {card("A", 0), card("B", 1)};
    struct Case {
        float x;
        int chosen;
    };
    // 0.5 lies in both boxes and goes to A, the earlier in the list; 1.5 lies in B alone; 3.0 lies
    // in neither and gives -1.
    for (const Case c : {Case{0.5f, 0}, Case{-0.5f, 0}, Case{1.5f, 1}, Case{3.0f, -1}}) {
        EXPECT_EQ(SelectionScript::pictureAt(cards, {c.x, 0, 0}), c.chosen) << c.x;
    }
    // With the list turned round the same point gives index 0 again, which is now B: the order in
    // the list decides, not the place in the scene.
    const std::vector<engine::Handle<engine::Object>> reversed = {cards[1], cards[0]};
    EXPECT_EQ(SelectionScript::pictureAt(reversed, {0.5f, 0, 0}), 0);
}

TEST_F(Selection, TheStoryPicturesAreThoseOfScenesThatExist) {
    registerScenes({SceneTable::kDressUp});
    load(kSelection);
    const std::vector<std::int32_t> expected = {2, 3, 4, 5, 6};
    EXPECT_EQ(story().sceneNumberOfContent, expected);
    EXPECT_EQ(story().content.size(), expected.size());
}

// A scene the game lacks in the middle of the list: its card is put away,
// the others close up with no gap, and each card still leads to its own
// scene.
TEST_F(Selection, TheCardsCloseUpOverAMissingSceneAndEachLeadsToItsOwn) {
    registerScenes({SceneTable::kHotelRoom});
    load(kSelection);
    // The hotel room is scene 4, and the numbers after it move up one index. The card objects keep
    // their names, so Content3 is now at index 2.
    EXPECT_EQ(story().sceneNumberOfContent, (std::vector<std::int32_t>{2, 3, 5, 6, 7}));
    EXPECT_EQ(find("Content2"), nullptr) << "put away";
    // Two rows: three above (the shop's card moved up into the room's
    // place), two below, the lower row centred.
    auto at = [&](const char* name) { return object(name).transform().position(); };
    EXPECT_NEAR(at("Content3").y, at("Content0").y, 1e-4);
    EXPECT_NEAR(at("Content3").x, 4.3f, 1e-4);
    // Cards stand 4.3 apart, so two centred ones lie half of that, 2.15, to either side of the
    // middle.
    EXPECT_NEAR(at("Content4").x, -2.15f, 1e-4);
    EXPECT_NEAR(at("Content5").x, 2.15f, 1e-4);
    EXPECT_LT(at("Content4").y, at("Content0").y);
    stepFor(2.6);
    tapWorld("Content3");
    EXPECT_EQ(leftFor(), SceneTable::kMallShopping);
}

TEST_F(Selection, APictureTappedDuringTheIntroLeadsToItsSceneAndStopsTheIntro) {
    load(kSelection);
    // Half a second is still inside the intro, while the camera is zooming out to 5.12.
    stepFor(0.5);
    const float zoom = engine::Camera::main()->orthographicSize();
    tapWorld("Content1");
    EXPECT_TRUE(story().stop);
    // This is the index of the card, not the number of a scene: index 1 leads to scene 3, the
    // hotel lobby.
    EXPECT_EQ(story().sceneNumber, 1);
    stepFor(0.3);
    EXPECT_NEAR(engine::Camera::main()->orthographicSize(), zoom, 0.05f);
    EXPECT_LT(engine::Camera::main()->orthographicSize(), 5.0f) << "the zoom stopped where it was";
    EXPECT_TRUE(GameManager::showAds) << "the choice arms an interstitial";
    EXPECT_EQ(leftFor(), SceneTable::kHotelLobby);
}

TEST_F(Selection, ASecondPressIsIgnored) {
    load(kSelection);
    stepFor(2.5);
    tapWorld("Content0");
    // The second tap comes while the first choice is on its way out; both the index and the target
    // must stay those of Content0.
    tapWorld("Content2");
    EXPECT_EQ(story().sceneNumber, 0);
    EXPECT_EQ(leftFor(), SceneTable::kHotelOutside);
}

TEST_F(Selection, OnceOneWayOutHasStartedTheOtherDoesNothing) {
    setOnline(true);
    load(kSelection);
    stepFor(2.6);
    tap("MoreGamesButton");
    // Long enough for the way out to be under way, yet the selection scene is still running and
    // can receive the tap.
    stepFor(0.5);
    tapWorld("Content0");
    EXPECT_FALSE(GameManager::showAds) << "a picture tapped on the way out armed an advert";
    EXPECT_FALSE(object("SelectPS").getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(leftFor(), SceneTable::kMinigameSelection);
}

TEST_F(Selection, PressesAreIgnoredWhileTheSettingsPanelIsOpen) {
    load(kSelection);
    stepFor(2.5);
    tap("SettingButton");
    ASSERT_TRUE(gameManager().gamePaused);
    tapWorld("Content0");
    // The first tap must be dropped, not kept for later; the same tap works once the panel is
    // closed.
    EXPECT_FALSE(story().stop);
    tap("CrossButton");
    tapWorld("Content0");
    EXPECT_TRUE(story().stop);
}

TEST_F(Selection, TheIntroSlidesTheTitleDownAndShowsTheButtons) {
    load(kSelection);
    const float y = story().title->transform().localPosition().y;
    EXPECT_FALSE(story().UIButtons[0]->activeSelf());
    stepFor(2.6);
    EXPECT_NEAR(engine::Camera::main()->orthographicSize(), 5.12f, 1e-3);
    EXPECT_NEAR(story().title->transform().localPosition().y, y - 300, 1e-2);
    for (auto& b : story().UIButtons) EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(events("GamePlay", "GameScene", kSelection), 1);
}

// Where the minigame selection's back button leads, by where it was opened.
TEST_F(Selection, BackReturnsToWhereTheMinigamesWereOpenedFrom) {
    menuReady();
    tap("MoreGamesButton");
    ASSERT_TRUE(stepUntilScene(kMinigames));
    stepFor(0.3);
    tap("BackButton");
    EXPECT_TRUE(minigames().stop);
    EXPECT_EQ(leftFor(), SceneTable::kMainMenu);
    // The flag is used up on the way back. Left set, it would send a later visit from the
    // selection scene to the main menu.
    EXPECT_FALSE(GameManager::cameFromMainMenuScene);

    load(kSelection);
    stepFor(2.5);
    tap("MoreGamesButton");
    EXPECT_FALSE(GameManager::cameFromMainMenuScene);
    // Scene 1 is the selection scene, where the back button has to lead this time.
    EXPECT_EQ(GameManager::mainSceneToReturnTo, 1);
    EXPECT_TRUE(story().stop) << "the way out has started: the pictures rest";
    ASSERT_TRUE(stepUntilScene(kMinigames));
    stepFor(0.3);
    tap("BackButton");
    EXPECT_EQ(leftFor(), SceneTable::kSelection);
}

TEST_F(Selection, TheBackKeyLeavesTheMinigamesAsTheBackButtonDoes) {
    load(kMinigames);
    tap("SettingButton");
    // Pressed with the settings panel open, so the key has to respect the pause just as the cards
    // do.
    pressBack();
    EXPECT_FALSE(minigames().stop) << "ignored while paused";
    tap("CrossButton");
    pressBack();
    EXPECT_TRUE(minigames().stop);
    EXPECT_FALSE(button("BackButton").interactable());
    EXPECT_EQ(leftFor(), GameManager::mainSceneToReturnTo);
}

TEST_F(Selection, AMinigameBlinksThenLeavesWithTheWayBackSet) {
    load(kMinigames);
    EXPECT_EQ(events("GamePlay", "GameScene", kMinigames), 1);
    ASSERT_EQ(minigames().contentSceneNumber, (std::vector<std::int32_t>{9, 10, 11, 12}));
    tapWorld("Content2");
    EXPECT_TRUE(minigames().stop);
    auto* sprite = minigames().content[2]->getComponentInChildren<engine::SpriteRenderer>();
    // The blink is caught midway: the card is partly faded at 0.2 s and back to full alpha at 0.55
    // s.
    stepFor(0.2);
    EXPECT_LT(sprite->color().a, 0.7f);
    // Tapped during the blink, this card must not replace the first choice; the target below is
    // still that of Content2.
    tapWorld("Content0");
    stepFor(0.35);
    EXPECT_FLOAT_EQ(sprite->color().a, 1);
    EXPECT_FALSE(button("BackButton").interactable());
    EXPECT_TRUE(GameManager::cameFromSelectionScene);
    EXPECT_EQ(GameManager::currentSceneToReturnTo, kMinigames);
    EXPECT_EQ(GameManager::sceneToReturnTo, SceneTable::kMinigameSelection);
    // A story picture arms an interstitial when chosen; a minigame does not.
    EXPECT_FALSE(GameManager::showAds);
    EXPECT_EQ(leftFor(), SceneTable::kDotToDot);
}

TEST_F(Selection, AMissingMinigameTakesItsLabelAwayAndTheOthersKeepTheirs) {
    registerScenes({SceneTable::kAnimalPuzzle});
    load(kMinigames);
    // Scene 10 is left out, so cards and labels close up together and index 1 now holds Content2,
    // with scene 11.
    ASSERT_EQ(minigames().contentSceneNumber, (std::vector<std::int32_t>{9, 11, 12}));
    EXPECT_EQ(find("Content1"), nullptr);
    EXPECT_EQ(find("ContentLabel1"), nullptr) << "the label goes with its card";
    ASSERT_EQ(minigames().contentLabel.size(), 3u);
    // Cards stand in world units and labels in canvas units. The camera shows twice its
    // orthographic size over a canvas height of 720, so a size of 5.12 would give 720 / 10.24,
    // about 70.3 per unit.
    const float pxPerUnit = 720.0f / (2 * engine::Camera::main()->orthographicSize());
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vec3 card = minigames().content[i]->transform().position();
        const engine::Vec3 label = minigames().contentLabel[i]->transform().localPosition();
        EXPECT_NEAR(label.x, card.x * pxPerUnit, 1e-3) << i;
        EXPECT_LT(label.y, card.y * pxPerUnit) << "on the card's name plate, below its middle";
    }
    EXPECT_NEAR(minigames().content[1]->transform().position().x, 0, 1e-4) << "the row is centred";
    EXPECT_EQ(find("ComingSoon"), nullptr);
    tapWorld("Content2");
    EXPECT_EQ(leftFor(), SceneTable::kDotToDot);
}

TEST_F(Selection, NoMinigameYetLeavesOnlyTheWayBack) {
    registerScenes({SceneTable::kBallLabyrinth, SceneTable::kAnimalPuzzle, SceneTable::kDotToDot,
                    SceneTable::kCarRush});
    load(kMinigames);
    EXPECT_TRUE(minigames().content.empty());
    EXPECT_TRUE(find("ComingSoon"));
    EXPECT_EQ(find("ContentLabel0"), nullptr);
    // With no cards to hit, a tap on the picture must not begin a way out.
    tap(engine::Vec2{640, 360});
    EXPECT_FALSE(minigames().stop);
}

}  // namespace
