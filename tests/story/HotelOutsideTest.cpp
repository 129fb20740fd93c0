/*
 * Plays the hotel exterior from the car's arrival to the zoom into the door. The car drives up,
 * the girl speaks, the continue button opens the boot, three bags are dragged to the trolley in
 * order, the car leaves and only then does the door react. The script's stop flag shuts out
 * touches between these stages, and putBags and openDoor mark which stage is on, so the tests
 * check these flags beside what is seen. Bags and trolley slots are lists that shrink together,
 * which keeps the next pair at index 0.
 */
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/SettingScript.h"
#include "tests/story/HotelOutsideFixture.h"

namespace {

using engine::Object;
using engine::Vec2;
using Outside = HotelOutsideFixture;

// Asks the two colliders themselves, so both objects must carry one. It lets a test judge contact
// apart from what the script decided.
bool overlaps(const Object& a, const Object& b) {
    return a.getComponent<engine::Collider>()->intersects(*b.getComponent<engine::Collider>());
}
float alphaOf(const Object& o) {
    return o.getComponentInChildren<engine::SpriteRenderer>(true)->color().a;
}
engine::MaskInteraction maskOf(const Object& o) {
    return o.getComponentInChildren<engine::SpriteRenderer>(true)->maskInteraction();
}
// Projects the object's own position through the main camera, which gives a finger target even for
// a slot that is not shown yet.
Vec2 screenAt(const Object& o) {
    return engine::Camera::main()->worldToScreen(o.transform().position());
}
// Looks at the car's direct children and answers for the first one tagged as a tyre. Without a
// tyre it returns -1, which cannot pass for a wheel at rest.
float tyreSpin(const Object& car) {
    for (const Object* c : car.children()) {
        if (c->compareTag("tyre")) return c->getComponent<engine::Rigidbody2D>()->angularVelocity();
    }
    return -1;
}

TEST_F(Outside, TheCarDrivesUpAndTheGirlStepsOutAndSpeaks) {
    EXPECT_EQ(analytics->count("GamePlay", "GameScene", kOutside), 1);
    Object& car = *story->car;
    EXPECT_TRUE(story->stop);
    EXPECT_TRUE(story->moveWheel);
    EXPECT_FLOAT_EQ(tyreSpin(car), story->speed);
    EXPECT_EQ(story->girl->parent(), &car);

    // Stops a tenth of a second short of the arrival, when the girl must still ride as the car's
    // child. The next 0.15 s carries it about 0.05 s past the arrival.
    stepFor(story->carEnterTime - 0.1);
    EXPECT_EQ(story->girl->parent(), &car);
    stepFor(0.15);
    EXPECT_FLOAT_EQ(car.transform().position().x, tidy::HotelExteriorScript::kArrivedX);
    EXPECT_FALSE(story->moveWheel);
    EXPECT_FLOAT_EQ(tyreSpin(car), 0);
    // Out of the open door, standing in front of the car.
    EXPECT_EQ(story->girl->parent(), nullptr);
    const engine::Vec3 at = story->girl->transform().position();
    EXPECT_NEAR(at.x, tidy::HotelExteriorScript::kArrivedX + 0.34f, 1e-4f);
    EXPECT_NEAR(at.y, -2.46f, 1e-4f);
    EXPECT_FLOAT_EQ(story->girl->transform().localScale().x, 1);
    // The first two children are the two looks of the car door: child 0 is shown when it is shut,
    // child 1 when it is open. They change places here and again below.
    EXPECT_FALSE(car.child(0)->activeSelf());
    EXPECT_TRUE(car.child(1)->activeSelf());

    // Half a second later the door shuts and the bubble opens to 0.3.
    stepFor(0.5 + tidy::GameManager::gameSpeed + 0.05);
    EXPECT_TRUE(car.child(0)->activeSelf());
    EXPECT_FALSE(car.child(1)->activeSelf());
    EXPECT_NEAR(story->speechPop->transform().localScale().x, 0.3f, 1e-4f);
    EXPECT_FALSE(story->characterText->text().empty());
    EXPECT_TRUE(story->stop);
    EXPECT_FALSE(story->putBags);
}

TEST_F(Outside, TheWheelsKeepTurningWhileThePanelIsOpen) {
    stepFor(0.5);
    tidy::SettingScript::instance->SettingButtonPressed();
    ASSERT_TRUE(tidy::GameManager::instance->gamePaused);
    // The spin is set to zero by hand, so the next check passes only if the script sets the speed
    // again on later frames, even with the panel open.
    story->car->getComponentInChildren<engine::Rigidbody2D>()->setAngularVelocity(0);
    stepFor(0.1);
    EXPECT_FLOAT_EQ(tyreSpin(*story->car), story->speed);
    // The drive itself stands still with game time.
    const float x = story->car->transform().position().x;
    stepFor(1);
    EXPECT_FLOAT_EQ(story->car->transform().position().x, x);
}

TEST_F(Outside, TheContinueButtonOpensTheBootAndOnlyTheFirstBagHints) {
    ASSERT_TRUE(stepUntil([&] { return shown(story->continueButton); }));
    EXPECT_TRUE(story->stop);
    tap(screenOf(*story->continueButton));
    // The wait is split around the moment the boot opens: at gameSpeed + 0.45 s it must still be
    // shut, and 0.1 s later it must be open. That pins the opening to about half a second after
    // the continue button has gone.
    stepFor(tidy::GameManager::gameSpeed + 0.45);
    EXPECT_FALSE(shown(story->trunkOpen));
    EXPECT_FALSE(story->putBags);
    stepFor(0.1);
    EXPECT_TRUE(shown(story->trunkOpen));
    EXPECT_FALSE(shown(story->trunkClose));
    EXPECT_TRUE(story->putBags);
    EXPECT_FALSE(story->stop);
    EXPECT_TRUE(shown(story->bagIndicator));
    ASSERT_EQ(story->bags.size(), 3u);
    for (std::size_t i = 0; i < story->bags.size(); ++i) {
        EXPECT_TRUE(shown(story->bags[i])) << i;
        // All the bags are visible, but a hint on any but the first would invite a touch that the
        // script ignores.
        EXPECT_EQ(hintOn(*story->bags[i]), i == 0) << i;
    }
}

TEST_F(Outside, OnlyTheFirstBagReactsToATouch) {
    reachBags();
    // The hat box's middle lies outside the suitcase's grip.
    Object& hatBox = *story->bags[2];
    press(screenOf(hatBox));
    EXPECT_FALSE(story->selectedItem);
    EXPECT_FALSE(story->stop);
    // The finger goes on to the trolley although nothing was picked, so a bag that followed
    // without being selected would be noticed in the checks below.
    slide(screenAt(*story->trolley));
    release();
    EXPECT_EQ(story->bags.size(), 3u);
    EXPECT_TRUE(shown(story->bags[2]));
    EXPECT_FALSE(shown(story->trolleyBags[0]));

    press(screenOf(*story->bags[0]));
    EXPECT_EQ(story->selectedItem.get(), story->bags[0].get());
}

TEST_F(Outside, ATouchOnABagBehindTheFirstPicksNothingWhileBagsRemain) {
    reachBags();
    // Repeats the check with three, two and one bag left, because a different bag becomes the
    // first each time and its box covers a different area.
    while (!story->bags.empty()) {
        const std::size_t left = story->bags.size();
        // Each bag's middle shows its own picture, and the first bag's wider
        // box does not take a touch there.
        for (std::size_t i = 1; i < left; ++i) {
            press(screenOf(*story->bags[i]));
            EXPECT_FALSE(story->selectedItem) << "bag " << i << " of " << left;
            release();
        }
        Object& first = *story->bags[0];
        press(screenOf(first));
        ASSERT_EQ(story->selectedItem.get(), &first) << left << " bags left";
        slide(screenOf(*story->trolleyBags[0]));
        release();
        // The count drops only when the bag has landed, so this waits for the flight to end before
        // the next round relies on index 0.
        ASSERT_TRUE(stepUntil([&] { return story->bags.size() < left; }, 2));
        stepFor(0.1);
    }
}

TEST_F(Outside, ABagIsTakenTheMomentItTouchesItsSlotWithTheFingerStillDown) {
    reachBags();
    Object& bag = *story->bags[0];
    Object& slot = *story->trolleyBags[0];
    const Vec2 from = screenOf(bag);
    press(from);
    ASSERT_EQ(story->selectedItem.get(), &bag);
    // The slot appears as soon as the bag is picked up, to show where it belongs.
    EXPECT_TRUE(shown(story->trolleyBags[0]));

    const Vec2 to = screenAt(slot);
    int takenAt = -1;
    // Moves the finger in forty small steps and ends at the first one where the bag is no longer
    // held. Step 10, for example, is a quarter of the way from the bag to the slot.
    for (int i = 1; i <= 40 && takenAt < 0; ++i) {
        const float k = static_cast<float>(i) / 40;
        moveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        if (story->selectedItem) {
            // While the bag is still held, it must not touch the slot yet; otherwise it was taken
            // too late.
            EXPECT_FALSE(overlaps(bag, slot)) << "held over its slot at step " << i;
        } else {
            takenAt = i;
        }
    }
    ASSERT_GT(takenAt, 0);
    EXPECT_LT(takenAt, 40) << "taken only at the end of the slide";
    EXPECT_TRUE(engine::Input::pointerHeld());
    EXPECT_TRUE(story->stop);
    // The slot's picture turns invisible while the bag flies to it and is full again once the bag
    // lands, so the bag is not seen twice.
    EXPECT_FLOAT_EQ(alphaOf(slot), 0);

    // Lifting the finger while it flies changes nothing.
    release();
    EXPECT_TRUE(story->stop);
    EXPECT_TRUE(shown(story->bags[0]));
    // The release must not send the flying bag home, as it does with a bag that is let go short of
    // the trolley.
    EXPECT_NE(bag.transform().position(), story->previousPosition);

    stepFor(tidy::GameManager::gameSpeed);
    EXPECT_FALSE(bag.activeSelf());
    EXPECT_FLOAT_EQ(alphaOf(slot), 1);
    EXPECT_TRUE(slot.activeSelf());
    ASSERT_EQ(story->bags.size(), 2u);
    EXPECT_EQ(story->trolleyBags.size(), 2u);
    EXPECT_TRUE(hintOn(*story->bags[0]));
    EXPECT_TRUE(shown(story->bagIndicator));
    EXPECT_FALSE(story->stop);
}

TEST_F(Outside, ABagLetGoShortOfTheTrolleyGoesBackAsItWas) {
    reachBags();
    Object& bag = *story->bags[0];
    // An odd angle is set first, because a bag that already stood upright could not show whether
    // its rotation is restored.
    bag.transform().setRotation(12);
    const engine::Vec3 home = bag.transform().position();
    const Vec2 from = screenOf(bag);
    press(from);
    ASSERT_EQ(story->selectedItem.get(), &bag);
    EXPECT_FLOAT_EQ(bag.transform().rotation(), 0);
    EXPECT_FLOAT_EQ(bag.transform().localScale().x, 1);
    EXPECT_EQ(layerOf(bag), "Drag_Layer");
    // While held, the bag is drawn without regard to the sprite mask; back in its place, it is
    // again visible only outside the mask.
    EXPECT_EQ(maskOf(bag), engine::MaskInteraction::None);
    EXPECT_FALSE(hintOn(bag));
    EXPECT_FALSE(shown(story->bagIndicator));

    slide({from.x + 60, from.y + 120}, 6);
    EXPECT_NE(bag.transform().position(), home);
    release();
    EXPECT_FALSE(story->selectedItem);
    EXPECT_FALSE(story->stop);
    // Position, angle, size, layer and mask are all expected back right after the release, with no
    // time given for an animation.
    EXPECT_EQ(bag.transform().position(), home);
    EXPECT_FLOAT_EQ(bag.transform().rotation(), 12);
    EXPECT_FLOAT_EQ(bag.transform().localScale().x, 0.65f);
    EXPECT_EQ(layerOf(bag), "Default_Layer");
    EXPECT_EQ(maskOf(bag), engine::MaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(hintOn(bag));
    EXPECT_FALSE(shown(story->trolleyBags[0]));
    EXPECT_TRUE(shown(story->bagIndicator));
    EXPECT_EQ(story->bags.size(), 3u);

    // And it can be picked up again.
    press(screenOf(bag));
    EXPECT_EQ(story->selectedItem.get(), &bag);
}

TEST_F(Outside, TheDoorWaitsForTheBags) {
    reachBags();
    // The door is tapped while bags remain. The stop flag must stay down too, since a raised one
    // would block the bags from then on.
    tap(screenOf(*story->hotelCloseDoor));
    EXPECT_FALSE(shown(story->hotelOpenDoor));
    EXPECT_FALSE(story->stop);
    stepFor(1);
    EXPECT_EQ(engine.sceneName(), kOutside);
}

// Every bag onto the trolley, one after the other.
struct Unloaded : Outside {
    void unloadAll() {
        reachBags();
        while (!story->bags.empty()) {
            // Remembering the count lets the loop wait for this one bag to land, whatever number
            // is left.
            const std::size_t left = story->bags.size();
            press(screenOf(*story->bags[0]));
            ASSERT_TRUE(story->selectedItem);
            slide(screenAt(*story->trolleyBags[0]));
            release();
            ASSERT_TRUE(stepUntil([&] { return story->bags.size() < left; }, 2));
        }
    }
};

TEST_F(Unloaded, TheCarLeavesAndOnlyThenTheDoorOpens) {
    unloadAll();
    // Counted right after the last landing: the three bags together give a single vibration, not
    // one each.
    EXPECT_EQ(platform->vibrations(), 1);
    EXPECT_FALSE(shown(story->bagIndicator));
    Object& door = *story->hotelCloseDoor;
    auto tapDoor = [&] { tap(screenOf(door)); };

    // The boot shuts half a second after the last bag, the car goes half a
    // second later; all the while the door takes no touch.
    stepFor(0.45);
    // Tapped just before the boot shuts, while the last stage is still finishing; the checks after
    // the drive show that this tap had no effect.
    tapDoor();
    EXPECT_TRUE(shown(story->trunkOpen));
    stepFor(0.1);
    EXPECT_TRUE(shown(story->trunkClose));
    EXPECT_TRUE(story->openDoor);
    stepFor(0.5);
    EXPECT_TRUE(story->moveWheel);
    // Three taps spread over three quarters of the drive. Neither the open door nor its hint may
    // appear while the car is still on its way.
    for (int i = 0; i < 3; ++i) {
        tapDoor();
        stepFor(story->carEnterTime / 4);
        EXPECT_FALSE(shown(story->hotelOpenDoor)) << i;
        EXPECT_FALSE(shown(story->enterIndicator)) << i;
    }
    // The hint marks the moment the door becomes usable, so the car's final place and the lowered
    // stop flag are checked there.
    ASSERT_TRUE(stepUntil([&] { return shown(story->enterIndicator); }, story->carEnterTime));
    EXPECT_FLOAT_EQ(story->car->transform().position().x, tidy::HotelExteriorScript::kGoneX);
    EXPECT_FALSE(story->stop);

    tapDoor();
    EXPECT_TRUE(shown(story->hotelOpenDoor));
    EXPECT_FALSE(shown(story->hotelCloseDoor));
    EXPECT_FALSE(shown(story->enterIndicator));
    EXPECT_FALSE(story->openDoor);
    // The flag is raised again by the tap, so nothing else can be touched while the scene is being
    // left.
    EXPECT_TRUE(story->stop);
}

TEST_F(Unloaded, TheDoorZoomsInAndAlwaysLeadsToTheLobby) {
    unloadAll();
    ASSERT_TRUE(stepUntil([&] { return shown(story->enterIndicator); }, 10));
    engine::Camera& cam = *engine::Camera::main();
    const float size = cam.orthographicSize();
    tap(screenOf(*story->hotelCloseDoor));
    stepFor(0.1 + tidy::GameManager::gameSpeed);
    // The zoom is checked as a ratio to the size before the tap: from a size of 5, for example, it
    // must end below 1.25.
    EXPECT_LT(cam.orthographicSize(), size / 4);
    const engine::Vec3 door = story->hotelCloseDoor->transform().position();
    EXPECT_NEAR(cam.transform().position().x, door.x, 1e-3f);
    EXPECT_NEAR(cam.transform().position().y, door.y, 1e-3f);
    // The zoom is over but the scene has not changed yet; the loading screen follows only after a
    // further wait.
    EXPECT_EQ(engine.sceneName(), kOutside);
    ASSERT_TRUE(stepUntil([&] { return engine.sceneName() != kOutside; }, 3));
    EXPECT_EQ(engine.sceneName(), "LoadingScene");
    EXPECT_EQ(tidy::LoadingScene::SceneNumber, 3);
}

TEST_F(Outside, ThePanelStopsTouchesAndFreezesAFlyingBag) {
    reachBags();
    tidy::SettingScript::instance->SettingButtonPressed();
    press(screenOf(*story->bags[0]));
    EXPECT_FALSE(story->selectedItem);
    release();
    // The same button closes the panel again, so the second half of the test starts unpaused.
    tidy::SettingScript::instance->SettingButtonPressed();
    ASSERT_FALSE(tidy::GameManager::instance->gamePaused);

    Object& bag = *story->bags[0];
    press(screenOf(bag));
    slide(screenAt(*story->trolleyBags[0]));
    ASSERT_FALSE(story->selectedItem);
    release();
    // Half the flight time, so the bag hangs between its place and the slot when the panel opens.
    stepFor(tidy::GameManager::gameSpeed / 2);
    tidy::SettingScript::instance->SettingButtonPressed();
    const engine::Vec3 midway = bag.transform().position();
    // Two seconds is far more than the rest of the flight would need, so a bag that kept moving
    // would have landed.
    stepFor(2);
    EXPECT_EQ(bag.transform().position(), midway);
    EXPECT_TRUE(bag.activeSelf());
    tidy::SettingScript::instance->SettingButtonPressed();
    // Only the remaining half plus a small margin is allowed, so the flight has to go on from
    // where it stopped and not begin again.
    stepFor(tidy::GameManager::gameSpeed / 2 + 0.05);
    EXPECT_FALSE(bag.activeSelf());
    EXPECT_EQ(story->bags.size(), 2u);
}

}  // namespace
