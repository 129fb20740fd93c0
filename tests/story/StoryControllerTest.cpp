// The story skeleton on a bare scene: the game's bubble, its typed label and
// the continue and next buttons, driven by a controller whose task does
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Text.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "shell/GameManager.h"
#include "story/StoryController.h"
#include "tests/support/PieceScene.h"

namespace {

class TestStory : public tidy::StoryController {
public:
    int tasksStarted = 0;

protected:
    void startTask() override { ++tasksStarted; }
    void pick() override {}
    bool tryPlace(engine::Object&) override { return false; }
    void released(engine::Object&) override {}
};

struct StorySkeleton : ::testing::Test {
    // The bubble and the two buttons as a story scene lays them out.
    static constexpr const char* kStory = R"(
scene = "Story"
include = ["SceneBase"]

[[object]]
name = "SpeechPop"
parent = "Canvas"
prefab = "SpeechBubble"
position = [0, 200]

[[object]]
name = "ContinueButton"
parent = "Canvas"
prefab = "RoundButton"
active = false
[object.Animator]
states = [{ name = "Hint", clip = "pulse", amount = 0.06, hz = 1.2 }]

[[object]]
name = "NextButton"
parent = "Canvas"
prefab = "RoundBigButton"
position = [520, -250]
scale = [0, 0]
active = false
[object.Button]
interactable = false
[object.child.Icon.Image]
sprite = "ui_icon_next"
)";

    // A round frame time, so that "one frame plus 0.05 s" is six frames.
    static constexpr double kFrame = 0.01;

    engine::TestPlatform* platform = nullptr;
    engine::Engine engine;
    TestStory* story = nullptr;

    void SetUp() override {
        auto p = std::make_unique<engine::TestPlatform>();
        platform = p.get();
        engine::Platform::install(std::move(p));
        engine::Prefs::install(engine::PrefsStore::inMemory());
        tidy::GameManager::resetProcessState();
        engine::Time::setTimeScale(1);
        engine.registry().add("Story", [this](engine::Scene& scene) {
            if (!addPieceScene(scene, kStory)) return;
            auto& s = scene.create("Story").addComponent<TestStory>();
            engine::Object* pop = scene.find("SpeechPop");
            if (!pop) return;
            s.speechPop = *pop;
            s.characterText = *scene.find("CharacterText")->getComponent<engine::Text>();
            // The buttons wait hidden, so they are looked up among all.
            for (engine::Button* b : scene.findObjectsOfType<engine::Button>(true)) {
                if (b->object().name() == "ContinueButton") s.continueButton = b->object();
                if (b->object().name() == "NextButton") s.nextButton = b->object();
            }
        });
        engine.loadSceneNow("Story");
        engine.step(kFrame);
        story = engine.scene().findObjectOfType<TestStory>();
        ASSERT_NE(story, nullptr);
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        engine::Prefs::install(nullptr);
        engine::Platform::install(nullptr);
    }

    void frames(int n) { engine.stepFrames(n, kFrame); }
    const std::string& label() const { return story->characterText->text(); }
    bool continueShown() const { return story->continueButton->activeInHierarchy(); }
    bool nextShown() const { return story->nextButton->activeInHierarchy(); }
    void pause(bool on) {
        tidy::GameManager::instance->gamePaused = on;
        engine::Time::setTimeScale(on ? 0 : 1);
    }
};

TEST_F(StorySkeleton, TypesTwoLinesOfTwoLettersOnTheClock) {
    story->speechText = {"ab", "cd"};
    story->NextText();
    // The first letter at once, the second one frame plus 0.05 s later.
    EXPECT_EQ(label(), "a");
    frames(5);
    EXPECT_EQ(label(), "a");
    frames(1);
    EXPECT_EQ(label(), "ab");
    EXPECT_EQ(story->speechText, std::vector<std::string>{"cd"});
    // The finished line stays for 0.5 s, then the next one starts the same way.
    frames(49);
    EXPECT_EQ(label(), "ab");
    frames(1);
    EXPECT_EQ(label(), "c");
    EXPECT_FALSE(continueShown());
    frames(5);
    EXPECT_EQ(label(), "c");
    EXPECT_FALSE(continueShown());
    frames(1);
    EXPECT_EQ(label(), "cd");
    EXPECT_TRUE(continueShown());
    EXPECT_TRUE(story->speechText.empty());
    // The last line stays; nothing more is typed.
    frames(100);
    EXPECT_EQ(label(), "cd");
}

TEST_F(StorySkeleton, TypesALetterWithAnAccentAsOneCharacter) {
    story->speechText = {"é!"};
    story->NextText();
    EXPECT_EQ(label(), "é");
    frames(6);
    EXPECT_EQ(label(), "é!");
}

TEST_F(StorySkeleton, NothingToSayStillOffersTheWayOn) {
    story->speechText = {};
    story->NextText();
    EXPECT_TRUE(continueShown());

    // An empty line is skipped, not shown as an empty bubble.
    story->continueButton->setActive(false);
    story->speechText = {"", "ok", ""};
    story->NextText();
    EXPECT_EQ(label(), "o");
    frames(6);
    EXPECT_EQ(label(), "ok");
    EXPECT_TRUE(continueShown());
}

TEST_F(StorySkeleton, OpensTheBubbleAndClosesItIntoTheTask) {
    story->speechText = {"hi"};
    story->ShowPopUp();
    EXPECT_EQ(label(), "");
    engine.stepFor(tidy::GameManager::gameSpeed + 0.02, kFrame);
    EXPECT_NEAR(story->speechPop->transform().localScale().x, 0.65f, 1e-4f);
    EXPECT_EQ(label().substr(0, 1), "h");
    engine.stepFor(0.2, kFrame);
    ASSERT_TRUE(continueShown());

    story->DonotShowPopUp();
    EXPECT_FALSE(continueShown());
    EXPECT_EQ(story->tasksStarted, 0);
    engine.stepFor(tidy::GameManager::gameSpeed + 0.02, kFrame);
    EXPECT_EQ(story->tasksStarted, 1);
    EXPECT_FALSE(story->speechPop->activeInHierarchy());
}

TEST_F(StorySkeleton, PauseFreezesTypingAndResumesWhereItStopped) {
    story->speechText = {"abc", "d"};
    story->NextText();
    frames(6);
    ASSERT_EQ(label(), "ab");
    pause(true);
    frames(300);
    EXPECT_EQ(label(), "ab");
    pause(false);
    frames(6);
    EXPECT_EQ(label(), "abc");

    // The 0.5 s gap before the next line is a scaled wait too.
    frames(20);
    pause(true);
    frames(300);
    EXPECT_EQ(label(), "abc");
    pause(false);
    frames(30);
    EXPECT_EQ(label(), "d");
}

TEST_F(StorySkeleton, PauseHoldsTheNextButtonBackAndItGrowsAfterwards) {
    story->startRoutine("FinishScene", story->FinishScene());
    frames(50);
    pause(true);
    frames(500);
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(platform->vibrations(), 0);
    pause(false);
    frames(49);
    EXPECT_FALSE(nextShown());
    frames(2);
    // The fanfare with it, then the button grows and only then can be pressed.
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(platform->vibrations(), 1);
    auto* button = story->nextButton->getComponent<engine::Button>();
    EXPECT_FALSE(button->interactable());
    frames(20);
    pause(true);
    frames(300);
    EXPECT_FALSE(button->interactable());
    pause(false);
    engine.stepFor(tidy::GameManager::gameSpeed, kFrame);
    EXPECT_TRUE(button->interactable());
    EXPECT_NEAR(story->nextButton->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(StorySkeleton, NoVibrationWhenSwitchedOff) {
    tidy::GameManager::disableVibration = true;
    story->startRoutine("FinishScene", story->FinishScene());
    frames(120);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(platform->vibrations(), 0);
}

}  // namespace
