/*
 * Plays the dress-up scene through its story script: opening categories, choosing options, buying
 * a locked dress and finishing with the tick. A test first reaches the choosing stage, then opens
 * a category and lets its list slide in and run through before judging what can be tapped. Lock
 * states come from stored preferences, which are read when a category is opened, so the moment a
 * test writes a key matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/CoinCollectionSystem.h"
#include "economy/ItemUnlockingScript.h"
#include "engine/store/Prefs.h"
#include "tests/story/DressUpFixture.h"

using namespace tidy;

namespace {

using DressUp = DressUpFixture;

TEST_F(DressUp, TheTickComesOnlyOnceEveryCategoryHasRunThroughEvenWithNothingChosen) {
    reachChoosing();
    engine::Object* tick = story->tickButton.get();
    // Four of the five categories are opened in full here. The last one is pressed by hand below,
    // so that the tick can be checked in the middle of its run as well as after it.
    for (int c : {kDresses, kBags, kGlasses, kShoes}) {
        open(c);
        // An inactive tick and one scaled to zero both count as not shown, so either way of hiding
        // it passes.
        EXPECT_FALSE(tick->activeSelf() && tick->transform().localScale().x > 0) << c;
    }
    story->ContentPressed(kHats);
    stepFor(1.5);  // sliding and still running through
    EXPECT_FALSE(clickable(tick));
    EXPECT_EQ(tick->transform().localScale().x, 0.0f);
    stepFor(kOpenTime);
    EXPECT_TRUE(clickable(tick));
    EXPECT_NEAR(tick->transform().localScale().x, 1.0f, 0.1f) << "grown (and gently pulsing)";
    EXPECT_FALSE(std::any_of(story->itemSelected.begin(), story->itemSelected.end(),
                             [](bool b) { return b; }));
}

TEST_F(DressUp, TheShownCategoryTakesNoPressUntilAnotherIsOpened) {
    reachChoosing();
    open(kDresses);
    EXPECT_FALSE(clickable(category(kDresses)));
    EXPECT_FALSE(hintOn(*category(kDresses)));
    for (int c : {kBags, kGlasses, kShoes, kHats}) EXPECT_TRUE(clickable(category(c))) << c;
    open(kBags);
    EXPECT_TRUE(clickable(category(kDresses)));
    EXPECT_FALSE(clickable(category(kBags)));

    // While a list slides and runs, no category takes a press.
    story->ContentPressed(kGlasses);
    // A single frame is enough: the categories must be blocked as soon as the list starts to move,
    // not when it arrives.
    engine.step(kFrame);
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(clickable(category(c))) << c;
}

TEST_F(DressUp, AReopenedCategoryDoesNotRunAgainKeepsItsWornOptionAndReadsItsLocksAnew) {
    reachChoosing();
    open(kDresses);
    story->DressButtonPressed(1);
    open(kBags);
    // Bought meanwhile (in another scene, say): the lock key now reads 1.
    engine::Prefs::commit({{"DressUpDress3Lock", 1}});
    // The key has changed, but the option still shows the state it was set up with; only reopening
    // the category reads the key again.
    EXPECT_FALSE(clickable(option(kDresses, 3)));

    story->ContentPressed(kDresses);
    // A first run-through moves the bar away from 1. Keeping the lowest value of all frames
    // catches even a short dip that a check at the end would miss.
    float lowest = 1;
    for (double t = 0; t < kOpenTime; t += kFrame) {
        engine.step(kFrame);
        lowest = std::min(lowest, optionBar().value());
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f) << "the list did not run through again";
    EXPECT_EQ(story->currentIndex, kDresses);
    EXPECT_FALSE(clickable(option(kDresses, 1))) << "the dress she wears";
    EXPECT_TRUE(clickable(option(kDresses, 0)));
    EXPECT_TRUE(clickable(option(kDresses, 3))) << "set up from its key anew";
    EXPECT_TRUE(look(story->dress, 1)->activeSelf());
}

// Three kinds of key value are covered: 0 leaves the option locked with a lock that takes taps, 1
// frees the option and removes the lock, and another value such as 7 lets neither be tapped.
TEST_F(DressUp, AnOptionIsSetUpFromItsLockKey) {
    struct Case {
        int key;
        bool optionClickable;
        bool lockClickable;
    };
    for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{7, false, false}}) {
        SCOPED_TRACE(c.key);
        // A coin lock and a video badge, read alike.
        engine::Prefs::commit({{"DressUpDress3Lock", c.key}, {"DressUpDress4Video", c.key}});
        // The scene is entered afresh for each key, after the commit, so that no state from the
        // previous case is left in the options.
        reachChoosing();
        open(kDresses);
        for (int i : {3, 4}) {
            engine::Object* dress = option(kDresses, i);
            EXPECT_EQ(clickable(dress), c.optionClickable) << i;
            engine::Object* lock = dress->child(0);
            EXPECT_EQ(lock->activeSelf() && clickable(lock), c.lockClickable) << i;
        }
        EXPECT_TRUE(clickable(option(kDresses, 2))) << "a free option";
    }
}

TEST_F(DressUp, TheFirstChoiceTakesOffOptionZeroAndShoesAlwaysHideTheDefaultPair) {
    reachChoosing();
    open(kDresses);
    EXPECT_TRUE(clickable(option(kDresses, 0)))
        << "nothing chosen yet: every free option takes a tap";
    story->DressButtonPressed(2);
    EXPECT_FALSE(look(story->dress, 0)->activeSelf());
    EXPECT_TRUE(look(story->dress, 2)->activeSelf());
    EXPECT_TRUE(clickable(option(kDresses, 0)));
    EXPECT_FALSE(clickable(option(kDresses, 2)));
    EXPECT_EQ(story->previousIndex[kDresses], 2);

    open(kShoes);
    EXPECT_TRUE(story->defaultShoes->activeSelf());
    story->ShoesButtonPressed(1);
    EXPECT_FALSE(story->defaultShoes->activeSelf());
    EXPECT_TRUE(look(story->shoes, 1)->activeSelf());
    // Going back to option 0 as the second choice shows that the default pair stays hidden
    // whichever index is chosen, and that the pair worn before is taken off.
    story->ShoesButtonPressed(0);
    EXPECT_FALSE(story->defaultShoes->activeSelf()) << "hidden at the second choice too";
    EXPECT_TRUE(look(story->shoes, 0)->activeSelf());
    EXPECT_FALSE(look(story->shoes, 1)->activeSelf());
}

TEST_F(DressUp, TheHintArrowsShowWhereThereIsMoreToSee) {
    reachChoosing();
    engine::Object* list = story->selectionScrollObject.get();
    engine::Object* up = list->child(1);
    engine::Object* down = list->child(2);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    struct Case {
        float value;
        bool upOn;
        bool downOn;
    };
    // The ends have a small tolerance: 0.02 counts as one end and 0.99 as the other. Only in
    // between, as at 0.5, do both arrows hint.
    for (const Case c : {Case{0, true, false}, Case{0.02f, true, false}, Case{0.5f, true, true},
                         Case{0.99f, false, true}, Case{1, false, true}}) {
        SCOPED_TRACE(c.value);
        // Both arrows are left enlarged, as if caught in mid-pulse, so the check below can tell
        // whether an arrow that stops hinting is put back to its plain size.
        up->transform().setLocalScale(1.2f);
        down->transform().setLocalScale(1.2f);
        // Moves to a different value first, so that the next call is a real change: 0.4 comes
        // before 0.5, and 0.6 before the other values.
        tidy::DressUpScript::scrollViewOf(list)->setVerticalValue(c.value == 0.5f ? 0.4f : 0.6f);
        tidy::DressUpScript::scrollViewOf(list)->setVerticalValue(c.value);
        EXPECT_EQ(hintOn(*up), c.upOn);
        EXPECT_EQ(hintOn(*down), c.downOn);
        // Picks the arrow that should rest: the second at 0, the first at 1, and none at 0.5,
        // where both keep pulsing.
        engine::Object* still = c.upOn ? (c.downOn ? nullptr : down) : up;
        if (still) {
            EXPECT_FLOAT_EQ(still->transform().localScale().x, 1.0f);
        }
    }
}

TEST_F(DressUp, TheTickPutsTheListsAwayAndBringsTheCamera) {
    reachChoosing();
    // The tick needs all five categories to have run through, so each is opened once before it is
    // pressed.
    for (int c = 0; c < 5; ++c) open(c);
    open(kDresses);  // a panel with a lock that takes taps
    engine::Object* lock = option(kDresses, 3)->child(0);
    ASSERT_TRUE(clickable(lock));
    // Both places are noted before the press, because the slides are checked as distances from
    // where the lists stood.
    const float categoriesX = story->selectionScrollObject->transform().localPosition().x;
    const float optionsX = story->dressUpScrollObject->transform().localPosition().x;
    story->TickButtonPressed();
    story->TickButtonPressed();  // a second press while it shrinks does nothing more
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(clickable(category(c)));
    for (auto& o : story->dressUpContent) EXPECT_FALSE(clickable(o.get()));
    EXPECT_FALSE(clickable(lock)) << "no shop from a list that slides away";
    stepFor(1.5);
    EXPECT_FLOAT_EQ(story->selectionScrollObject->transform().localPosition().x,
                    categoriesX - DressUpScript::kCategorySlide);
    EXPECT_FLOAT_EQ(story->dressUpScrollObject->transform().localPosition().x,
                    optionsX + DressUpScript::kOptionSlide);
    EXPECT_TRUE(story->cameraButton->activeSelf());
    EXPECT_TRUE(clickable(story->cameraButton.get()));
}

TEST_F(DressUp, ABoughtDressIsKeptWithItsPriceAndStaysBoughtOnTheNextVisit) {
    reachChoosing();
    open(kDresses);
    engine::Object* gown = option(kDresses, 3);
    engine::Object* lock = gown->child(0);
    auto* shop = engine.scene().findObjectOfType<ItemUnlockingScript>();
    ASSERT_NE(shop, nullptr);
    // The balance is read rather than assumed, so the price shows up as the difference of 30.
    const int before = engine::Prefs::getInt(CoinCollectionSystem::kBalanceKey);
    ASSERT_GE(before, 30) << "the starter coins pay for it";
    shop->DisplayUnlockPopUp(*lock);
    shop->UnlockButtonPressed();
    // The lock object's name is itself the preference key, and the purchase is stored at once,
    // before the lock has finished disappearing.
    EXPECT_EQ(engine::Prefs::getInt(lock->name()), 1);
    EXPECT_EQ(engine::Prefs::getInt(CoinCollectionSystem::kBalanceKey), before - 30);
    stepFor(1.5);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(clickable(gown));
    story->DressButtonPressed(3);
    EXPECT_TRUE(look(story->dress, 3)->activeSelf());

    reachChoosing();  // a later visit
    open(kDresses);
    // Entering again loads the scene anew, so the dress has to be looked up again instead of using
    // the pointer from the first visit.
    gown = option(kDresses, 3);
    EXPECT_TRUE(clickable(gown));
    EXPECT_FALSE(gown->child(0)->activeSelf());
    EXPECT_TRUE(look(story->dress, 0)->activeSelf()) << "each visit starts in her own dress";
}

}  // namespace
