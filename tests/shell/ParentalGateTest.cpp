/*
 * Tests the sum a grown-up must answer, first as a bare question object, then through the gate
 * opened on the running main menu, and lastly the store link. The gate tests open it with a
 * callback that counts passes, then enter digits and the tick by direct calls, so the count tells
 * whether an answer got through.
 */
#include "engine/platform/Random.h"
#include "shell/ParentalGate.h"
#include "shell/ParentalGateQuestion.h"
#include "shell/ParentalGateStoreLink.h"
#include "tests/shell/MenusFixture.h"

using namespace tidy;

namespace {

TEST(ParentalGateQuestion, AsksASumInWordsWithATwoDigitAnswer) {
    struct Case {
        int number;
        const char* words;
    };
    for (const Case c : {Case{11, "eleven"}, Case{20, "twenty"}, Case{42, "forty-two"},
                         Case{99, "ninety-nine"}, Case{100, "100"}}) {
        EXPECT_EQ(ParentalGateQuestion::inWords(c.number), c.words);
    }
    const ParentalGateQuestion q(23, 14);
    EXPECT_EQ(q.text(), "What is twenty-three plus fourteen?");
    EXPECT_TRUE(q.accepts("37"));
    // The sum is 23 + 14 = 37. The entry must match as text: comparing parsed numbers would let
    // "037" and "37 " through.
    for (const char* wrong : {"", "3", "73", "037", "37 "}) EXPECT_FALSE(q.accepts(wrong)) << wrong;

    engine::Random random(7);
    for (int i = 0; i < 500; ++i) {
        const auto drawn = ParentalGateQuestion::draw(random);
        EXPECT_GE(drawn.answer(), 10);
        EXPECT_LE(drawn.answer(), 99);
    }
}

struct Gate : MenusFixture {
    ParentalGate& gate() { return *menu().parentalGate; }
    int passes = 0;
    void open() {
        gate().Open([this] { ++passes; });
    }
};

TEST_F(Gate, RandomTappingPassesFarLessThanOnceInAHundredTries) {
    menuReady();
    // A child hammering the keys: each try is a run of random taps on the
    // ten digits and the tick until the gate closes or 12 taps have passed.
    engine::Random child(2024);
    const int tries = 4000;
    for (int t = 0; t < tries; ++t) {
        open();
        for (int tapCount = 0; tapCount < 12 && gate().isOpen(); ++tapCount) {
            // Keys 0 to 9 stand for the digits and 10 for the tick.
            const int key = child.range(0, 11);
            if (key == 10) {
                gate().OkPressed();
            } else {
                gate().DigitPressed(key);
            }
        }
        // Closes a gate that the 12 taps left open, so that the next try begins with a fresh
        // opening.
        gate().Cancel();
    }
    // The limit is 4000 / 100 = 40 passes.
    EXPECT_LT(passes, tries / 100);
}

TEST_F(Gate, EachOpeningAsksAfreshAndCancelChangesNothing) {
    menuReady();
    open();
    gate().DigitPressed(4);
    const auto first = *gate().question();
    tap("CloseButton");
    EXPECT_FALSE(gate().isOpen());
    EXPECT_FALSE(gameManager().gamePaused);
    EXPECT_EQ(passes, 0);
    bool changed = false;
    // Two draws can be equal by chance, so up to five openings are tried and one different pair is
    // enough.
    for (int i = 0; i < 5 && !changed; ++i) {
        open();
        EXPECT_EQ(gate().entry(), "");
        changed = gate().question()->first() != first.first() ||
                  gate().question()->second() != first.second();
        gate().Cancel();
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(platform->openedUrls().empty());
}

TEST_F(Gate, AWrongAnswerAsksANewQuestionAndTheRightOnePasses) {
    menuReady();
    open();
    const int answer = gate().question()->answer();
    // One more than the answer is wrong and still has two digits, as 38 for 37. At 99 it would
    // become 100, so 98 is used there.
    const int wrong = answer == 99 ? 98 : answer + 1;
    for (char c : std::to_string(wrong)) gate().DigitPressed(c - '0');
    gate().OkPressed();
    EXPECT_TRUE(gate().isOpen());
    EXPECT_EQ(gate().entry(), "");
    EXPECT_EQ(passes, 0);
    // The answer is read again because the wrong one brought a new question.
    for (char c : std::to_string(gate().question()->answer())) gate().DigitPressed(c - '0');
    gate().OkPressed();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(passes, 1);
}

TEST_F(Gate, OnlyTheStoreAddressWithAPlainAppIdentifierIsEverOpened) {
    EXPECT_EQ(ParentalGateStoreLink::url(),
              "https://play.google.com/store/apps/details?id=com.tidytrip.game");
    EXPECT_TRUE(ParentalGateStoreLink::open());
    for (const char* id : {"", "com.x&evil=1", "com.x/../y", ".com.x", "com x"}) {
        // The link takes the identifier from the installed platform, so each case installs one of
        // its own.
        engine::Platform::install(std::make_unique<engine::TestPlatform>("", 1, id));
        EXPECT_EQ(ParentalGateStoreLink::url(), "") << id;
        EXPECT_FALSE(ParentalGateStoreLink::open()) << id;
    }
}

}  // namespace
