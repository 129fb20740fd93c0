/*
 * Rolls a ball by device tilt while a timer bar runs down. update() turns the tilt into dirX and
 * dirY and fixedUpdate() gives them to the body; both wait for gameStarted, which playStarted()
 * sets. The round ends at the goal, in a hole or with an empty bar, and won_ and lost_ let an
 * earlier win block a later loss and the reverse. Both kinds of loss pass through stopForLoss()
 * before lose() opens the popup.
 */
#include "minigames/MazeControllerScript.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/scenefile/FieldTable.h"

#include <string>

#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/input/Input.h"
#include "engine/media/render/Animator.h"
#include "engine/media/ui/Image.h"
#include "engine/platform/Log.h"
#include "shell/GameManager.h"

namespace tidy {

namespace {

template <class T>
T* on(const engine::Handle<engine::Object>& o) {
    engine::Object* obj = o.get();
    return obj ? obj->getComponent<T>() : nullptr;
}

}  // namespace

void MazeControllerScript::setUpGame() {
    gameStarted = false;
    backButtonPressed = false;
    collectX2Pressed = false;
    if (engine::Object* ball = mainCar.get()) {
        if (auto* body = ball->getComponent<engine::Rigidbody2D>()) rb = *body;
    }
    if (fillDifference <= 0) {
        engine::Log::error("Labyrinth: fillDifference " + std::to_string(fillDifference) +
                           " is not above 0, so the timer bar never empties");
    }
}

void MazeControllerScript::Calibrate() {
    calibratedtilt = engine::Input::acceleration();
}

// ShowPopUp() stops the timer routine, so it is started again here. The time left lives in the
// bar's fill, so the countdown goes on from there.
void MazeControllerScript::playStarted() {
    startRoutine("StartTimer", StartTimer());
    gameStarted = true;
}

void MazeControllerScript::update() {
    if (paused() || !gameStarted) return;
    const engine::Vec3 a = engine::Input::acceleration();
    // Tilt counts from the calibrated pose: with 0.5 stored, a reading of 0.7 and a moveSpeed of
    // 1, dirX is 0.2, above the 0.1 threshold.
    dirX = (a.x - calibratedtilt.x) * moveSpeed;
    dirY = (a.y - calibratedtilt.y) * moveSpeed;
    // Signed on purpose: the rolling look follows right and up only.
    setRolling(dirX > kRollThreshold || dirY > kRollThreshold);
}

void MazeControllerScript::fixedUpdate() {
    if (!gameStarted) return;
    if (engine::Rigidbody2D* body = rb.get()) body->setVelocity({dirX, dirY});
}

void MazeControllerScript::setRolling(bool roll) {
    if (auto* anim = on<engine::Animator>(mainCar)) anim->setBool(std::string(kRotateBall), roll);
    auto* audio = on<engine::AudioSource>(mainCar);
    if (!audio) return;
    // update() calls this again and again while play runs, so a sound that is already playing is
    // left alone.
    if (!roll) {
        audio->stop();
    } else if (!audio->isPlaying()) {
        audio->play();
    }
}

engine::Routine MazeControllerScript::StartTimer() {
    co_await engine::waitSeconds(fillSpeed);
    auto* bar = on<engine::Image>(fillImage);
    if (!bar) co_return;
    // With the default fields, a bar at 0.35 drops to 0.25, 0.15 and 0.05, ticking each time. The
    // next step gives -0.05, so the bar is set to 0 and the round is lost without a tick.
    const float f = bar->fillAmount() - fillDifference;
    bar->setFillAmount(f);
    if (f > 0) {
        if (f <= tickFrom) playEffect(tickSound);
        startRoutine("StartTimer", StartTimer());
        co_return;
    }
    bar->setFillAmount(0);
    if (backButtonPressed) co_return;
    timeUp();
}

void MazeControllerScript::stopForLoss() {
    lost_ = true;
    gameStarted = false;
    stopAllRoutines();
    lockHud();
}

void MazeControllerScript::timeUp() {
    if (over_()) return;
    stopForLoss();
    // The ball stops rumbling under the popup.
    setRolling(false);
    lose();
}

void MazeControllerScript::CollidedWithHole(engine::Object& tmp) {
    if (backButtonPressed || over_()) return;
    stopForLoss();

    engine::Object* ball = mainCar.get();
    // With no ball there is no tween whose end could open the popup, so it opens at once.
    if (!ball) {
        lose();
        return;
    }
    if (auto* anim = ball->getComponent<engine::Animator>()) anim->setEnabled(false);
    // The body goes off before the tweens start, so that physics does not pull against them.
    if (engine::Rigidbody2D* body = rb.get()) body->setEnabled(false);
    if (auto* audio = ball->getComponent<engine::AudioSource>()) audio->stop();
    playEffect(holeSound);

    const engine::Vec3 into = tmp.transform().position();
    engine::Tweens::scale(*ball, engine::Vec3{0, 0, 0}, GameManager::gameSpeed);
    engine::Tweens::move(*ball, {into.x, into.y, ball->transform().position().z},
                         GameManager::gameSpeed)
        .onComplete([this] { lose(); });
}

void MazeControllerScript::GoalReached() {
    // A round already lost stays lost, whatever the ball rolls into next.
    if (lost_) return;
    // After a back press the base method returns at once, so won_ stays false as well.
    if (!backButtonPressed) won_ = true;
    MinigameController::GoalReached();
}

void MazeControllerScript::stopPlayForWin() {
    gameStarted = false;
    engine::Object* ball = mainCar.get();
    if (!ball) return;
    if (auto* anim = ball->getComponent<engine::Animator>()) {
        anim->setBool(std::string(kRotateBall), false);
        anim->setEnabled(false);
    }
    if (auto* audio = ball->getComponent<engine::AudioSource>()) audio->stop();
}

void MazeControllerScript::lose() {
    playEffect(failSound);
    GameOver();
}

void MazeControllerScript::declareFields(engine::FieldTable<MazeControllerScript>& t) {
    declareMinigameFields(t);
    // rb, dirX, dirY and calibratedtilt are not listed, as they are filled in at run time.
    t.field("mainCar", &MazeControllerScript::mainCar)
        .field("moveSpeed", &MazeControllerScript::moveSpeed)
        .field("fillImage", &MazeControllerScript::fillImage)
        .field("fillDifference", &MazeControllerScript::fillDifference)
        .field("fillSpeed", &MazeControllerScript::fillSpeed)
        .field("tickSound", &MazeControllerScript::tickSound)
        .field("holeSound", &MazeControllerScript::holeSound)
        .field("failSound", &MazeControllerScript::failSound)
        .field("tickFrom", &MazeControllerScript::tickFrom);
    t.method("Calibrate", &MazeControllerScript::Calibrate);
}

}  // namespace tidy
