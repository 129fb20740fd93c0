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
        if (!stepUntilScene("LoadingScene", 4)) return -1;
        return LoadingScene::SceneNumber;
    }
};

TEST_F(Selection, OverlappingPicturesChooseTheEarlierOne) {
    load(kSelection);
    auto card = [&](const char* name, float x) -> engine::Handle<engine::Object> {
        engine::Object& o = engine.scene().create(name);
        o.transform().setPosition({x, 0, 0});
        o.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
        return o;
    };
    const std::vector<engine::Handle<engine::Object>> cards = {card("A", 0), card("B", 1)};
    struct Case {
        float x;
        int chosen;
    };
    for (const Case c : {Case{0.5f, 0}, Case{-0.5f, 0}, Case{1.5f, 1}, Case{3.0f, -1}}) {
        EXPECT_EQ(SelectionScript::pictureAt(cards, {c.x, 0, 0}), c.chosen) << c.x;
    }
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

TEST_F(Selection, APictureTappedDuringTheIntroLeadsToItsSceneAndStopsTheIntro) {
    load(kSelection);
    stepFor(0.5);
    const float zoom = engine::Camera::main()->orthographicSize();
    tapWorld("Content1");
    EXPECT_TRUE(story().stop);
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
    tapWorld("Content2");
    EXPECT_EQ(story().sceneNumber, 0);
    EXPECT_EQ(leftFor(), SceneTable::kHotelOutside);
}

TEST_F(Selection, OnceOneWayOutHasStartedTheOtherDoesNothing) {
    setOnline(true);
    load(kSelection);
    stepFor(2.6);
    tap("MoreGamesButton");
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
    EXPECT_FALSE(GameManager::cameFromMainMenuScene);

    load(kSelection);
    stepFor(2.5);
    tap("MoreGamesButton");
    EXPECT_FALSE(GameManager::cameFromMainMenuScene);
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
    stepFor(0.2);
    EXPECT_LT(sprite->color().a, 0.7f);
    tapWorld("Content0");
    stepFor(0.35);
    EXPECT_FLOAT_EQ(sprite->color().a, 1);
    EXPECT_FALSE(button("BackButton").interactable());
    EXPECT_TRUE(GameManager::cameFromSelectionScene);
    EXPECT_EQ(GameManager::currentSceneToReturnTo, kMinigames);
    EXPECT_EQ(GameManager::sceneToReturnTo, SceneTable::kMinigameSelection);
    EXPECT_FALSE(GameManager::showAds);
    EXPECT_EQ(leftFor(), SceneTable::kDotToDot);
}

TEST_F(Selection, NoMinigameYetLeavesOnlyTheWayBack) {
    registerScenes({SceneTable::kBallLabyrinth, SceneTable::kAnimalPuzzle, SceneTable::kDotToDot,
                    SceneTable::kCarRush});
    load(kMinigames);
    EXPECT_TRUE(minigames().content.empty());
    EXPECT_TRUE(find("ComingSoon"));
    tap(engine::Vec2{640, 360});
    EXPECT_FALSE(minigames().stop);
}

}  // namespace
