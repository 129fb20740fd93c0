/*
 * Leads the pencil along a queue of dots. SelectAnimal() fills the queue, OnTouchMoved() tests the
 * pencil's tip against the front dot, and reach() draws the line, removes that dot and moves the
 * marker on. When the queue is empty, finish() takes the pencil from the child and PencilLeaves()
 * plays its exit before reporting the win. stop blocks picking up the pencil before play starts,
 * while it is held, and after the figure is done.
 */
#include "minigames/DotConnectScript.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/render/LineRenderer.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scenefile/FieldTable.h"
#include "minigames/MinigameDrag.h"
#include "shell/GameManager.h"

namespace tidy {

void DotConnectScript::setUpGame() {
    connectDots = false;
    stop = true;
    SelectAnimal();
}

void DotConnectScript::SelectAnimal() {
    dots.clear();
    if (animal.empty() || animal.size() != animalDotObject.size()) {
        engine::Log::error("Dot to dot: the animal and dot group lists differ in length");
        // One index serves both lists, so each animal needs a dot group. Three animals with four
        // groups play on after the log; four with three leave the queue empty.
        if (animal.empty() || animalDotObject.size() < animal.size()) return;
    }
    const int count = static_cast<int>(animal.size());
    const auto a = static_cast<std::size_t>(engine::Platform::current().random().range(0, count));
    if (engine::Object* picture = animal[a].get()) picture->setActive(true);
    // The numbers are optional: a list that is too short only means that none are shown.
    if (a < animalNumbers.size()) {
        if (engine::Object* numbers = animalNumbers[a].get()) numbers->setActive(true);
    }
    engine::Object* group = animalDotObject[a].get();
    if (!group || group->childCount() == 0) return;
    for (engine::Object* dot : group->children()) dots.emplace_back(*dot);
    // The drawing ends where it began.
    dots.emplace_back(*group->child(0));
    markNextDot();
}

void DotConnectScript::playStarted() {
    if (engine::Object* p = pencil.get()) MinigameDrag::setAnimator(*p, true);
    stop = false;
}

void DotConnectScript::update() {
    if (!paused()) MinigameDrag::dispatch(*this);
}

void DotConnectScript::OnTouchBegin() {
    location = MinigameDrag::pointerWorld();
    engine::Object* p = pencil.get();
    if (stop || !p) return;
    // A press on a button is the button's, even over the pencil.
    if (engine::UIEventSystem::isPointerOverUI()) return;
    if (!MinigameDrag::holds(*p, location)) return;

    stop = true;
    selectedItem = *p;
    MinigameDrag::pickUp(*p, location, offset, previousPosition);
    p->transform().setRotation(0);
}

void DotConnectScript::OnTouchMoved() {
    engine::Object* held = selectedItem.get();
    if (!held) return;
    MinigameDrag::follow(*held, offset, location);

    // With the queue empty there is no dot left to test, and front() would be invalid.
    if (held->name() != kPencilName || dots.empty()) return;
    engine::Object* next = dots.front().get();
    engine::Object* tip = pencilCollider.get();
    if (next && tip && MinigameDrag::touching(*next, *tip)) reach(*next);
}

void DotConnectScript::reach(engine::Object& dot) {
    if (!connectDots) {
        playEffect(completeSound);
        connectDots = true;
    } else if (engine::Object* from = previousDot.get()) {
        drawLine(from->transform().position(), dot.transform().position());
        playEffect(correctSound);
    }
    previousDot = dot;
    // The queue holds handles, so erasing the entry leaves the dot reference valid for the sprite
    // change below.
    dots.erase(dots.begin());
    if (!reachedDotSprite.empty()) {
        if (auto* look = dot.getComponentInChildren<engine::SpriteRenderer>(true)) {
            look->setSprite(reachedDotSprite);
        }
    }
    if (dots.empty()) {
        finish();
    } else {
        markNextDot();
    }
}

void DotConnectScript::drawLine(engine::Vec3 from, engine::Vec3 to) {
    engine::Object* original = lineObject.get();
    if (!original) return;
    // Each line is a copy of its own, so the earlier ones stay in view as the figure grows.
    engine::Object& line = object().scene().instantiate(*original);
    line.transform().setPosition(original->transform().position());
    line.transform().setRotation(0);
    line.setActive(true);
    if (auto* renderer = line.getComponent<engine::LineRenderer>()) {
        renderer->setPositionCount(2);
        renderer->setPosition(0, from);
        renderer->setPosition(1, to);
    }
}

void DotConnectScript::finish() {
    previousDot.reset();
    if (engine::Object* marker = nextDotMarker.get()) marker->setActive(false);
    if (engine::ParticleSystem* ps = completePS.get()) ps->playAt({0, 0, 0});
    playEffect(completeSound);
    // Let go in this very frame, so that lifting the finger does nothing;
    // `stop` stays set for good.
    selectedItem.reset();
    // The HUD is locked already here, ahead of the pencil's exit and GoalReached().
    lockHud();

    startRoutine("PencilLeaves", PencilLeaves());
}

engine::Routine DotConnectScript::PencilLeaves() {
    if (engine::Object* p = pencil.get()) {
        // Home is where the pencil was last picked up, as stored by pickUp().
        co_await engine::Tweens::jump(*p, previousPosition, kJumpHeight, 1, GameManager::gameSpeed);
    }
    // Fetched again, since the pencil may have gone while the hop was awaited. Its height is read
    // after the landing, so the slide runs level.
    if (engine::Object* p = pencil.get()) {
        const engine::Vec3 at = p->transform().position();
        co_await engine::Tweens::move(*p, {kLeaveX, at.y, 0}, GameManager::gameSpeed);
    }
    // Reached even without a pencil, so a finished figure still counts as won.
    GoalReached();
}

void DotConnectScript::markNextDot() {
    engine::Object* marker = nextDotMarker.get();
    engine::Object* next = dots.empty() ? nullptr : dots.front().get();
    if (!marker) return;
    // An empty queue or a missing dot hides the marker instead of leaving it on a dot already
    // reached.
    marker->setActive(next != nullptr);
    if (next) marker->transform().setPosition(next->transform().position());
}

void DotConnectScript::OnTouchEnded() {
    engine::Object* held = selectedItem.get();
    // Also the way out after finish(), which has emptied selectedItem, so the pencil's exit is not
    // disturbed.
    if (!held) return;
    MinigameDrag::putBack(*held, previousPosition);
    selectedItem.reset();
    // Frees the pencil for the next press, unless back was pressed during the drag; backPressed()
    // set stop, and that must hold.
    if (!backButtonPressed) stop = false;
}

void DotConnectScript::TaskComplete() {
    celebrate(endSound, endPS.get());
}

void DotConnectScript::declareFields(engine::FieldTable<DotConnectScript>& t) {
    declareMinigameFields(t);
    t.field("animal", &DotConnectScript::animal)
        .field("animalDotObject", &DotConnectScript::animalDotObject)
        .field("animalNumbers", &DotConnectScript::animalNumbers)
        .field("pencil", &DotConnectScript::pencil)
        .field("pencilCollider", &DotConnectScript::pencilCollider)
        .field("lineObject", &DotConnectScript::lineObject)
        .field("nextDotMarker", &DotConnectScript::nextDotMarker)
        .sprite("reachedDotSprite", &DotConnectScript::reachedDotSprite)
        .field("correctSound", &DotConnectScript::correctSound)
        .field("endSound", &DotConnectScript::endSound)
        .field("endPS", &DotConnectScript::endPS);
}

}  // namespace tidy
