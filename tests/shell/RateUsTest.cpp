/*
 * Drives the rate-us prompt by loading a play scene again and again and watching its static
 * countdown, which outlives each scene. The prompt comes up when a counting scene starts with the
 * countdown at zero, so most tests set it to zero first and skip the four silent starts. From
 * there they cover the three ways on: later, rating through the parental gate, and closing the
 * gate.
 */
#include "engine/media/ui/Image.h"
#include "shell/ParentalGate.h"
#include "tests/shell/MenusFixture.h"

using namespace tidy;

namespace {

constexpr const char* kPlay = "3. Hotel Outside Scene";

struct RateUs : MenusFixture {
    RateUsScript& prompt() { return *RateUsScript::instance; }
    bool shown() { return prompt().rateUsPopUp->activeSelf(); }
    // Starts a counting scene and waits past the prompt's delay and veil.
    bool startCountingScene() {
        load(kPlay);
        // The veil comes at 1.55 s and the popup within the next half second or so, so 2.2 s is
        // past both.
        stepFor(2.2);
        return shown();
    }
};

TEST_F(RateUs, TheFifthCountingSceneStartShowsItOverADarkeningVeil) {
    // A new run sets the countdown to 4. Four starts take it to 0 without a prompt, and the fifth
    // finds it at 0 and shows it.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(startCountingScene()) << i;
    EXPECT_EQ(RateUsScript::iterationCounter, 0);
    load(kPlay);
    stepFor(1.5);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(gameManager().gamePaused);
    stepFor(0.1);
    EXPECT_TRUE(gameManager().gamePaused) << "the veil comes at 1.55 s";
    EXPECT_FALSE(shown());
    stepFor(0.5);
    ASSERT_TRUE(shown());
    EXPECT_NEAR(prompt().blackTexture->color().a, 0.5f, 1e-3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(object("Radio").getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(button("SettingButton").interactable());
}

TEST_F(RateUs, LaterPostponesItForFourMoreCountingStarts) {
    RateUsScript::iterationCounter = 0;
    ASSERT_TRUE(startCountingScene());
    tap("LaterButton");
    EXPECT_FALSE(shown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gameManager().gamePaused);
    EXPECT_TRUE(object("Radio").getComponent<engine::AudioSource>()->isPlaying());
    // Later starts the countdown again: four silent starts, then the prompt on the fifth.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(startCountingScene()) << i;
    EXPECT_TRUE(startCountingScene());
}

TEST_F(RateUs, RatingIsStoredReportedAndTheStoreOpensBehindTheGate) {
    RateUsScript::iterationCounter = 0;
    ASSERT_TRUE(startCountingScene());
    tap("RateButton");
    EXPECT_EQ(events("GamePlay", "RateUs", "RateUs Button Clicked From PopUp"), 1);
    EXPECT_FALSE(shown());
    ParentalGate& gate = *prompt().parentalGate;
    ASSERT_TRUE(gate.isOpen());
    EXPECT_TRUE(platform->openedUrls().empty());
    EXPECT_EQ(engine::Prefs::getInt("IsWeRated"), 0) << "only a grown-up's answer rates";
    // The digits are tapped as buttons named after them: an answer of 37 taps Digit3, then Digit7.
    for (char c : std::to_string(gate.question()->answer())) tap(std::string("Digit") + c);
    tap("OkButton");
    EXPECT_EQ(platform->openedUrls().size(), 1u);
    EXPECT_EQ(engine::Prefs::getInt("IsWeRated"), 1);

    EXPECT_FALSE(startCountingScene());
    // Resets the process-wide fields but keeps the store, so with the countdown at zero again it
    // is the stored IsWeRated that holds the prompt back.
    newRun();
    RateUsScript::iterationCounter = 0;
    EXPECT_FALSE(startCountingScene()) << "never again on this installation";
}

TEST_F(RateUs, AChildWhoTapsRateAndClosesTheGateLeavesThePromptOn) {
    RateUsScript::iterationCounter = 0;
    ASSERT_TRUE(startCountingScene());
    tap("RateButton");
    ASSERT_TRUE(prompt().parentalGate->isOpen());
    tap("CloseButton");
    EXPECT_FALSE(prompt().parentalGate->isOpen());
    EXPECT_EQ(engine::Prefs::getInt("IsWeRated"), 0);
    EXPECT_TRUE(platform->openedUrls().empty());
    // It returns at the very next counting start, with no new countdown as after Later.
    EXPECT_TRUE(startCountingScene()) << "the prompt asks again";
}

TEST_F(RateUs, OfflineShowsNothingAndKeepsItDue) {
    RateUsScript::iterationCounter = 0;
    setOnline(false);
    EXPECT_FALSE(startCountingScene());
    EXPECT_FALSE(gameManager().gamePaused);
    // An offline start must not use up the turn, or the prompt would not come at the next online
    // one.
    EXPECT_EQ(RateUsScript::iterationCounter, 0);
    setOnline(true);
    EXPECT_TRUE(startCountingScene());
}

TEST_F(RateUs, MenusDoNotCount) {
    menuReady();
    load(kSelection);
    load(kMinigames);
    // Three menu scenes have loaded by now and the countdown is still at its first value; the play
    // scene below takes one off.
    EXPECT_EQ(RateUsScript::iterationCounter, 4);
    load(kPlay);
    EXPECT_EQ(RateUsScript::iterationCounter, 3);
}

}  // namespace
