/*
 * Runs the arrival outside the hotel as a chain of steps that hand over to one another through
 * tween callbacks and delayed calls. start drives the car in, carArrived and GirlOut let the girl
 * out, and startTask leads to the open boot. From there pick, tryPlace and bagLanded move the
 * front bag to the front trolley slot until no bag is left; CloseTrunk and MoveCar then send the
 * car away, and a tap on the door runs enterHotel. The flags putBags and openDoor say which kind
 * of tap counts, and stop is cleared where the next tap is due.
 */
#include "story/HotelExteriorScript.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Tweens.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"
#include "shell/SceneTable.h"
#include "shell/ScreenFader.h"

namespace tidy {

namespace {

// Bags rest at 0.65 of full size; pick enlarges the front one to 1, and tryPlace and released
// bring it back to this.
const engine::Vec3 kRestScale{0.65f, 0.65f, 1};
const engine::Vec3 kGirlOut{-3.18f, -2.46f, 0};
constexpr int kGirlOrder = 25;

// Gives the slot's sprite renderers one alpha and resets their tint to plain white. tryPlace hides
// the slot with 0 while the bag flies, and bagLanded brings it back with 1.
void setSlotAlpha(engine::Object* slot, float alpha) {
    if (!slot) return;
    for (auto* sr : slot->getComponentsInChildren<engine::SpriteRenderer>(true)) {
        sr->setColor(engine::Color(1, 1, 1, alpha));
    }
}

}  // namespace

void HotelExteriorScript::start() {
    stop = true;
    lockHud();
    moveWheel = true;
    putBags = false;
    openDoor = false;
    playEffect(carEnterSound);
    engine::Object* c = car.get();
    // Without a car the chain ends here, because carArrived is reached only from this tween's
    // callback.
    if (!c) return;
    const engine::Vec3 p = c->transform().position();
    engine::Tweens::move(*c, {kArrivedX, p.y, 0}, carEnterTime)
        .setEase(engine::Ease::OutQuad)
        .onComplete([this] { carArrived(); });
}

void HotelExteriorScript::everyFrame() {
    // Set every frame, paused or not: the physics step owns the wheels.
    if (moveWheel) setWheels(speed);
}

void HotelExteriorScript::setWheels(float degreesPerSecond) {
    engine::Object* c = car.get();
    if (!c) return;
    for (engine::Object* child : c->children()) {
        // Only direct children of the car with this tag and a body are turned; wheels nested
        // deeper would stand still.
        if (!child->compareTag("tyre")) continue;
        if (auto* rb = child->getComponent<engine::Rigidbody2D>()) {
            rb->setAngularVelocity(degreesPerSecond);
        }
    }
}

void HotelExteriorScript::carArrived() {
    // Both lines are needed: clearing the flag only ends the writes in everyFrame and leaves the
    // last spin in place, while a zero alone would be overwritten on the next frame.
    moveWheel = false;
    setWheels(0);
    playEffect(doorOpenSound);
    if (engine::Object* closed = carClosed.get()) closed->setActive(false);
    if (engine::Object* open = carOpen.get()) open->setActive(true);
    if (engine::Object* g = girl.get()) {
        // She leaves the car's hierarchy before her scale and position are set, so these no longer
        // depend on the car, and MoveCar does not carry her off with it.
        g->setParent(nullptr, true);
        for (auto* sr : g->getComponentsInChildren<engine::SpriteRenderer>(true)) {
            sr->setSortingOrder(kGirlOrder);
        }
        g->transform().setLocalScale(engine::Vec3{1, 1, 1});
        g->transform().setPosition(kGirlOut);
        if (auto* anim = g->getComponent<engine::Animator>()) anim->setEnabled(true);
    }
    invoke("GirlOut", 0.5f, [this] { GirlOut(); });
}

void HotelExteriorScript::GirlOut() {
    playEffect(doorCloseSound);
    if (engine::Object* closed = carClosed.get()) closed->setActive(true);
    if (engine::Object* open = carOpen.get()) open->setActive(false);
    ShowPopUp();
}

void HotelExteriorScript::startTask() {
    invoke("OpenTrunk", 0.5f, [this] { OpenTrunk(); });
}

void HotelExteriorScript::OpenTrunk() {
    playEffect(trunkOpenSound);
    show(trunkClose, false);
    show(trunkOpen, true);
    for (auto& b : bags) show(b, true);
    // All bags appear together, but only the front one is hinted, since pick and tryPlace accept
    // no other.
    if (!bags.empty()) setHint(bags.front().get(), true);
    show(bagIndicator, !bags.empty());
    unlockHud();
    putBags = true;
    stop = false;
}

void HotelExteriorScript::pick() {
    if (!bags.empty() && putBags) {
        // Only the first bag is taken, and only by a touch that lands on it,
        // not on another bag's picture inside its wider box.
        engine::Object* bag = bags.front().get();
        if (bag && touchedOf(bags) == bag) {
            for (auto& h : bags) {
                if (engine::Object* b = h.get()) {
                    setHint(b, false);
                    b->transform().setLocalScale(kRestScale);
                }
            }
            // The tilt is stored before the bag is straightened, because released turns it back to
            // this after a missed drop.
            previousRotation = bag->transform().rotationQuat();
            bag->transform().setRotation(0);
            bag->transform().setLocalScale(engine::Vec3{1, 1, 1});
            // The slot appears as the target for this bag. tryPlace tests the same front slot, and
            // released hides it again after a miss.
            if (!trolleyBags.empty()) show(trolleyBags.front(), true);
            show(bagIndicator, false);
            beginHold(*bag);
            setMask(*bag, engine::MaskInteraction::None);
            return;
        }
    }
    engine::Object* door = hotelCloseDoor.get();
    if (door && openDoor && touches(*door)) enterHotel();
}

void HotelExteriorScript::enterHotel() {
    // Clearing openDoor below also keeps a second tap from starting the leaving again.
    stop = true;
    playEffect(hotelDoorOpenSound);
    show(enterIndicator, false);
    show(hotelCloseDoor, false);
    show(hotelOpenDoor, true);
    openDoor = false;
    lockHud();
    startRoutine("GoToNextScene", GoToNextScene());
}

bool HotelExteriorScript::tryPlace(engine::Object& held) {
    // Bag and slot are matched by both being at the front of their lists, so there must be a slot
    // for each bag; with no slot left a drop is refused.
    if (bags.empty() || bags.front().get() != &held || trolleyBags.empty()) return false;
    engine::Object* slot = trolleyBags.front().get();
    if (!slot || !overlaps(held, *slot)) return false;
    selectedItem.reset();
    playPlacement();
    setHint(slot, false);
    // The slot stays active but invisible during the jump, so that the flying bag is the only one
    // seen.
    setSlotAlpha(slot, 0);
    const float d = GameManager::gameSpeed;
    engine::Tweens::scale(held, kRestScale, d);
    // The callback runs after this call has returned, so it keeps a handle and looks the bag up
    // again instead of holding on to the reference.
    engine::Handle<engine::Object> bag = held;
    engine::Tweens::jump(held, slot->transform().position(), 0.7f, 1, d).onComplete([this, bag] {
        if (engine::Object* b = bag.get()) bagLanded(*b);
    });
    return true;
}

void HotelExteriorScript::bagLanded(engine::Object& bag) {
    bag.setActive(false);
    if (!trolleyBags.empty()) {
        // The slot's picture takes over from the bag just switched off. Dropping the front of both
        // lists lines up the next pair: with bags A and B and slots 1 and 2, landing A leaves B
        // facing slot 2.
        setSlotAlpha(trolleyBags.front().get(), 1);
        trolleyBags.erase(trolleyBags.begin());
    }
    remove(bags, bag);
    if (!bags.empty()) {
        setHint(bags.front().get(), true);
        show(bagIndicator, true);
        stop = false;
        return;
    }
    if (engine::ParticleSystem* ps = completePS.get(); ps && trolley) {
        ps->playAt(trolley->transform().position());
    }
    playEffect(completeSound);
    vibrateOnce();
    invoke("CloseTrunk", 0.5f, [this] { CloseTrunk(); });
}

void HotelExteriorScript::released(engine::Object& held) {
    // Undoes what pick did for a bag dropped outside the trolley: tilt, size, hint, slot, hand
    // sign and mask go back, so the same bag can be taken again.
    held.transform().setRotation(previousRotation.zDegrees());
    if (!bags.empty()) {
        if (engine::Object* first = bags.front().get()) {
            first->transform().setLocalScale(kRestScale);
            setHint(first, true);
        }
        if (!trolleyBags.empty()) show(trolleyBags.front(), false);
        show(bagIndicator, true);
    }
    setMask(held, engine::MaskInteraction::VisibleOutsideMask);
}

void HotelExteriorScript::CloseTrunk() {
    playEffect(trunkCloseSound);
    show(trunkClose, true);
    show(trunkOpen, false);
    // From here pick passes over the bags and looks at the door, though stop is cleared only in
    // MoveCar's callback, after the car has gone.
    putBags = false;
    openDoor = true;
    invoke("MoveCar", 0.5f, [this] { MoveCar(); });
}

void HotelExteriorScript::MoveCar() {
    moveWheel = true;
    playEffect(carEnterSound);
    engine::Object* c = car.get();
    if (!c) return;
    const engine::Vec3 p = c->transform().position();
    engine::Tweens::move(*c, {kGoneX, p.y, 0}, carEnterTime)
        .setEase(engine::Ease::InQuad)
        .onComplete([this] {
            // The wheels keep their last spin; the car is off screen by now.
            moveWheel = false;
            show(enterIndicator, true);
            stop = false;
        });
}

engine::Routine HotelExteriorScript::GoToNextScene() {
    co_await engine::waitSeconds(0.1);
    engine::Camera* cam = engine::Camera::main();
    engine::Object* door = hotelCloseDoor.get();
    if (cam && door) {
        const engine::Vec3 d = door->transform().position();
        // Neither tween is awaited, so zoom and pan run side by side while the screen fades.
        engine::MediaTweens::orthoSize(*cam, kZoomSize, GameManager::gameSpeed);
        engine::Tweens::move(cam->object(), {d.x, d.y, -10}, GameManager::gameSpeed);
    }
    // The wait is as long as the fader's FadingSpeed, so the scene changes after the fade has had
    // that time; 0.8 seconds is used when there is no fader.
    float fadeWait = 0.8f;
    if (ScreenFader* fader = ScreenFader::instance.get()) {
        fader->FadingDirection = 1;
        fadeWait = fader->FadingSpeed;
    }
    co_await engine::waitRealSeconds(fadeWait);
    // The lobby, whatever the scene's settings.
    LoadingScene::LoadScene(SceneTable::kHotelLobby);
}

void HotelExteriorScript::declareFields(engine::FieldTable<HotelExteriorScript>& t) {
    declareStoryFields(t);
    t.field("car", &HotelExteriorScript::car)
        .field("carClosed", &HotelExteriorScript::carClosed)
        .field("carOpen", &HotelExteriorScript::carOpen)
        .field("carEnterTime", &HotelExteriorScript::carEnterTime)
        .field("speed", &HotelExteriorScript::speed)
        .field("trunkClose", &HotelExteriorScript::trunkClose)
        .field("trunkOpen", &HotelExteriorScript::trunkOpen)
        .field("bags", &HotelExteriorScript::bags)
        .field("trolley", &HotelExteriorScript::trolley)
        .field("trolleyBags", &HotelExteriorScript::trolleyBags)
        .field("hotelCloseDoor", &HotelExteriorScript::hotelCloseDoor)
        .field("hotelOpenDoor", &HotelExteriorScript::hotelOpenDoor)
        .field("enterIndicator", &HotelExteriorScript::enterIndicator)
        .field("bagIndicator", &HotelExteriorScript::bagIndicator)
        .field("carEnterSound", &HotelExteriorScript::carEnterSound)
        .field("doorOpenSound", &HotelExteriorScript::doorOpenSound)
        .field("doorCloseSound", &HotelExteriorScript::doorCloseSound)
        .field("trunkOpenSound", &HotelExteriorScript::trunkOpenSound)
        .field("trunkCloseSound", &HotelExteriorScript::trunkCloseSound)
        .field("hotelDoorOpenSound", &HotelExteriorScript::hotelDoorOpenSound);
}

}  // namespace tidy
