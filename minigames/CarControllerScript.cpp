/*
 * Runs a tilt-steered drive through traffic as a chain of steps. setUpGame() picks the minutes,
 * the first tap seen by update() starts the road and the clock, ShowPopUp() halts them for the
 * instructions, and DonotShowPopUp() restarts them and begins steering and traffic. From there
 * StartTimer() and InstantiateCars() keep going by starting themselves again, until won() or
 * CarCrashed() stops all routines. gameStarted gates the steering, while stop keeps a second tap
 * from starting the drive again. update() works out the sideways speed and fixedUpdate() hands it
 * to the body.
 */
#include "minigames/CarControllerScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/input/Input.h"
#include "engine/media/render/Animator.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "minigames/MoveOtherCars.h"
#include "presentation/BGMoveScript.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/GameManager.h"

namespace tidy {

namespace {

// Gives null both for an empty handle and for an object without a T, so callers need only one
// check.
template <class T>
T* on(const engine::Handle<engine::Object>& o) {
    engine::Object* obj = o.get();
    return obj ? obj->getComponent<T>() : nullptr;
}

engine::Random& random() {
    return engine::Platform::current().random();
}

}  // namespace

// The separator brings the padding zero with it: (0, 10) gives "00:10" and (0, 9) gives "00:09".
std::string CarControllerScript::countdownText(std::int32_t minute, std::int32_t seconds) {
    return "0" + std::to_string(minute) + (seconds >= 10 ? ":" : ":0") + std::to_string(seconds);
}

void CarControllerScript::declareFields(engine::FieldTable<CarControllerScript>& t) {
    t.field("bg", &CarControllerScript::bg)
        .field("mainCar", &CarControllerScript::mainCar)
        .field("moveSpeed", &CarControllerScript::moveSpeed)
        .field("minX", &CarControllerScript::minX)
        .field("maxX", &CarControllerScript::maxX)
        .field("otherCars", &CarControllerScript::otherCars)
        .field("instantiatePoint", &CarControllerScript::instantiatePoint)
        .field("minDelay", &CarControllerScript::minDelay)
        .field("maxDelay", &CarControllerScript::maxDelay)
        .field("carSpeed", &CarControllerScript::carSpeed)
        .field("timer", &CarControllerScript::timer)
        .field("timerSpeed", &CarControllerScript::timerSpeed)
        .field("minMinute", &CarControllerScript::minMinute)
        .field("maxMinute", &CarControllerScript::maxMinute)
        .field("gameStartSound", &CarControllerScript::gameStartSound)
        .field("carSound", &CarControllerScript::carSound)
        .field("crashSound", &CarControllerScript::crashSound)
        .field("timerSound", &CarControllerScript::timerSound)
        .field("deviceImage", &CarControllerScript::deviceImage)
        .field("startText", &CarControllerScript::startText);
    declareMinigameFields(t);
}

// Scene start ---------------------------------------------------------------

void CarControllerScript::awake() {
    engine::Platform::current().setOrientation(engine::Platform::Orientation::Portrait);
}

void CarControllerScript::setUpGame() {
    stop = false;
    gameStarted = false;
    backButtonPressed = false;
    collectX2Pressed = false;
    if (auto* body = on<engine::Rigidbody2D>(mainCar)) rb = *body;
    // Must come before the draw below, which relies on minMinute not being above maxMinute.
    checkSettings();
    timeCount = 60;
    // The upper bound is left out of the draw, hence the + 1: with limits 1 and 2 the label starts
    // at 01:00 or 02:00.
    minute = random().range(minMinute, maxMinute + 1);
    if (engine::Text* text = timerLabel()) text->setText("0" + std::to_string(minute) + ":00");
}

void CarControllerScript::checkSettings() {
    if (minMinute < 1) {
        engine::Log::error("Car rush: minMinute " + std::to_string(minMinute) +
                           " is below 1, so the countdown could never end; using 1");
        minMinute = 1;
    }
    // Checked after minMinute has been corrected: limits of 0 and 0 first become 1 and 0, then 1
    // and 1.
    if (maxMinute < minMinute) {
        engine::Log::error("Car rush: maxMinute " + std::to_string(maxMinute) +
                           " is below minMinute; using " + std::to_string(minMinute));
        maxMinute = minMinute;
    }
    // Only logged, since spawnBatch() copes with one lane or none by itself.
    if (instantiatePoint.size() < 2) {
        engine::Log::error("Car rush: " + std::to_string(instantiatePoint.size()) +
                           " spawn points, but two cars need two lanes; traffic comes one car "
                           "at a time");
    }
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(timerSpeed > 0)) {
        engine::Log::error("Car rush: timerSpeed " + std::to_string(timerSpeed) +
                           " is not above 0; using 1 second");
        timerSpeed = 1;
    }
}

// Every frame ---------------------------------------------------------------

void CarControllerScript::update() {
    if (paused()) return;
    // A finger on a button steers nothing.
    if (engine::Input::pointerHeld() &&
        (engine::UIEventSystem::isPointerOverUI() || engine::UIEventSystem::isUISelected())) {
        return;
    }
    if (engine::Input::pointerDown()) OnTouchBegin();
    if (!gameStarted) return;
    // Steers by the change in tilt since Calibrate(): with 0.1 stored, a reading of 0.3 and
    // moveSpeed 1, dirX is 0.2.
    dirX = (engine::Input::acceleration().x - calibratedtilt.x) * moveSpeed;
    if (engine::Object* car = mainCar.get()) {
        const engine::Vec3 p = car->transform().position();
        // Holds the car on the road whatever speed the tilt gives; std::clamp needs minX to be no
        // greater than maxX.
        car->transform().setPosition({std::clamp(p.x, minX, maxX), p.y, 0});
    }
}

void CarControllerScript::fixedUpdate() {
    if (!gameStarted) return;
    if (engine::Rigidbody2D* body = rb.get()) body->setVelocity({dirX, transform().position().y});
}

void CarControllerScript::Calibrate() {
    calibratedtilt = engine::Input::acceleration();
}

void CarControllerScript::OnTouchBegin() {
    if (stop || gameStarted) return;
    playEffect(gameStartSound);
    if (engine::Object* caption = startText.get()) caption->setActive(false);
    if (auto* road = on<BGMoveScript>(bg)) road->startScroll = true;
    if (auto* audio = on<engine::AudioSource>(mainCar)) {
        audio->setClip(carSound);
        audio->play();
    }
    // The way the device is held at this tap becomes straight ahead, so no fixed angle is asked of
    // the child.
    Calibrate();
    invoke("ShowPopUp", kPopUpDelay, [this] { ShowPopUp(); });
    // The label shows whole minutes, but the clock counts down inside one: 02:00 becomes minute 1
    // with timeCount 60, and the first tick reads 01:59.
    minute -= 1;
    startRoutine("StartTimer", StartTimer());
    // gameStarted stays false until the popup is closed, so this flag is what turns away further
    // taps until then.
    stop = true;
}

// Instructions --------------------------------------------------------------

void CarControllerScript::ShowPopUp() {
    // Back pressed in the second before: the way out must not be stopped
    // along with the countdown, nor a drive begun with the HUD locked.
    if (backButtonPressed) return;
    if (auto* road = on<BGMoveScript>(bg)) road->startScroll = false;
    // Ends the clock started by the tap. minute and timeCount keep their values, so
    // DonotShowPopUp() carries on from where it stood.
    stopAllRoutines();
    if (engine::Object* popUp = startingPopUp.get()) popUp->setActive(true);
    // The engine sound is muted rather than stopped; DonotShowPopUp() turns it up again only if
    // sound is on.
    setEngineVolume(0);
    if (auto* anim = on<engine::Animator>(deviceImage)) anim->setEnabled(true);
    gameStarted = false;
}

void CarControllerScript::DonotShowPopUp() {
    if (auto* road = on<BGMoveScript>(bg)) road->startScroll = true;
    startRoutine("StartTimer", StartTimer());
    if (auto* anim = on<engine::Animator>(deviceImage)) {
        anim->setEnabled(false);
        anim->resetPose();
    }
    if (engine::Object* popUp = startingPopUp.get()) popUp->setActive(false);
    if (GameManager::soundState) setEngineVolume(1);
    gameStarted = true;

    const int opening = random().range(1, 3);
    engine::Log::info("Start Number Of Cars: " + std::to_string(opening));
    spawnBatch(opening);
    // spawnBatch() refuses lanes already listed in index and reads its first two entries, so the
    // list has to be empty before each batch.
    index.clear();
    startRoutine("InstantiateCars", InstantiateCars());
}

// Traffic -------------------------------------------------------------------

engine::Object* CarControllerScript::spawnCar(int pointIndex) {
    if (otherCars.empty()) return nullptr;
    engine::Object* original =
        otherCars[static_cast<std::size_t>(random().range(0, static_cast<int>(otherCars.size())))]
            .get();
    engine::Object* point = instantiatePoint[static_cast<std::size_t>(pointIndex)].get();
    // With no car to copy or no place to put it, the batch is simply one car short.
    if (!original || !point) return nullptr;
    engine::Object& car = object().scene().instantiate(*original);
    car.transform().setPosition(point->transform().position());
    car.transform().setRotation(original->transform().rotation());
    car.setActive(true);
    if (auto* mover = car.getComponent<MoveOtherCars>()) {
        mover->moveCar = true;
        // Read after the copy has been moved, so the mover gets the spawn point and not the
        // template's own position.
        mover->carPosition = car.transform().position();
        mover->moveSpeed = carSpeed;
    }
    return &car;
}

void CarControllerScript::spawnBatch(int count) {
    const int points = static_cast<int>(instantiatePoint.size());
    if (points == 0) return;
    // Two cars need two different lanes; with one lane there is one car.
    if (count == 2 && points >= 2) {
        for (int k = 0; k < 2; ++k) {
            int pick = random().range(0, points);
            // Draws again until the lane is a new one. This ends because there are at least two
            // lanes and index, empty on entry, holds one at most: with lane 0 taken out of three,
            // 0 is drawn again while 1 or 2 is kept.
            while (std::find(index.begin(), index.end(), pick) != index.end()) {
                pick = random().range(0, points);
            }
            index.push_back(pick);
        }
        carA = spawnCar(index[0]);
        carB = spawnCar(index[1]);
        return;
    }
    carA = spawnCar(random().range(0, points));
    // Drops the second car of an earlier pair, so that the two handles stand for the latest batch
    // alone.
    carB = nullptr;
}

engine::Routine CarControllerScript::InstantiateCars() {
    // The upper bound is moved one float step past maxDelay, so that maxDelay itself lies inside
    // the range. The max() below keeps the pause at minDelay or longer even if maxDelay is set
    // lower.
    const float wait =
        random().range(minDelay, std::nextafter(maxDelay, std::numeric_limits<float>::max()));
    co_await engine::waitSeconds(std::max(minDelay, wait));
    const int count = random().range(1, 3);
    engine::Log::info("Number Of Cars: " + std::to_string(count));
    spawnBatch(count);
    // Listed so that the end of the drive can halt them; CarDestroyed() takes them out again.
    if (carA) otherTempCars.push_back(carA);
    if (count == 2 && carB) otherTempCars.push_back(carB);
    index.clear();
    // Each batch starts the wait for the next one, so traffic goes on until stopAllRoutines()
    // breaks the chain.
    startRoutine("InstantiateCars", InstantiateCars());
}

void CarControllerScript::CarDestroyed(engine::Object& tmp) {
    const engine::Handle<engine::Object> gone(tmp);
    // Removes the entries equal to this car's handle; a car that is not listed leaves the list as
    // it was.
    otherTempCars.erase(std::remove(otherTempCars.begin(), otherTempCars.end(), gone),
                        otherTempCars.end());
}

void CarControllerScript::halt(const engine::Handle<engine::Object>& car) {
    if (auto* mover = on<MoveOtherCars>(car)) mover->moveCar = false;
}

// Countdown -----------------------------------------------------------------

engine::Routine CarControllerScript::StartTimer() {
    co_await engine::waitSeconds(timerSpeed);
    timeCount -= 1;
    // In the last minute this sounds on each tick from 00:10 down to 00:00.
    if (timeCount <= 10 && minute == 0) playEffect(timerSound);
    setTimerText();
    // The label is already written here. At 01:00 minute drops to 0 and timeCount returns to 60,
    // so the next tick shows 00:59 and a 60 is never seen; at 00:00 the drive is won.
    if (timeCount == 0) {
        if (minute == 0) {
            won();
            // Leaves without starting another tick, since won() has just ended the drive.
            co_return;
        }
        timeCount = 60;
        minute -= 1;
    }
    startRoutine("StartTimer", StartTimer());
}

engine::Text* CarControllerScript::timerLabel() const {
    engine::Object* t = timer.get();
    engine::Object* label = t ? t->child(1) : nullptr;
    return label ? label->getComponent<engine::Text>() : nullptr;
}

void CarControllerScript::setTimerText() {
    if (engine::Text* text = timerLabel()) text->setText(countdownText(minute, timeCount));
}

// The end of the drive ------------------------------------------------------

void CarControllerScript::stopRoad() {
    // Stops whatever routine was started earlier, so one that must outlast the stop has to be
    // started after this call, as CarCrashed() does with Gameover().
    stopAllRoutines();
    if (auto* road = on<BGMoveScript>(bg)) {
        road->startScroll = false;
        road->scrollSpeed = 0;
    }
    if (auto* audio = on<engine::AudioSource>(mainCar)) audio->setEnabled(false);
}

void CarControllerScript::stopCar() {
    // With gameStarted cleared, the next fixedUpdate() does not write dirX over the zero velocity
    // set here.
    gameStarted = false;
    if (engine::Rigidbody2D* body = rb.get()) body->setVelocity({0, 0});
}

void CarControllerScript::won() {
    // Once the child is on the way out, the countdown running down no longer counts as a win.
    if (backButtonPressed) return;
    stop = true;
    stopCar();
    for (const auto& car : otherTempCars) halt(car);
    stopRoad();
    TaskComplete();
    if (engine::Object* t = timer.get()) t->setActive(false);
    lockHud();
    AnalyticsReporter::EventReport(analyticsScenes::MiniGame, analyticsGameEvents::LevelCompleted,
                                   activeSceneName() + " Completed");
    revealWinPopUp();
}

void CarControllerScript::CarCrashed() {
    if (backButtonPressed) return;
    playEffect(crashSound);
    for (const auto& car : otherTempCars) halt(car);
    if (!GameManager::disableVibration) engine::Platform::current().vibrate();
    stopCar();
    // The opening batch is not entered in otherTempCars, so the latest pair is halted through its
    // own handles too; an empty handle is passed over.
    halt(carA);
    halt(carB);
    stopRoad();
    lockHud();
    // Started last, because stopRoad() above would have stopped it; the delay leaves the crash in
    // view before GameOver().
    startRoutine("Gameover", Gameover());
}

engine::Routine CarControllerScript::Gameover() {
    co_await engine::waitSeconds(kGameoverDelay);
    GameOver();
}

void CarControllerScript::setEngineVolume(float volume) {
    if (auto* audio = on<engine::AudioSource>(mainCar)) audio->setVolume(volume);
}

}  // namespace tidy
