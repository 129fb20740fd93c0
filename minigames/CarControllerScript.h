#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scenefile/FieldTable.h"
#include "minigames/MinigameController.h"

namespace engine {
class Text;
}

namespace tidy {

// The car rush, played in portrait: the first tap starts the road, a popup
// shows how to tilt, and the child steers between lanes of traffic until the
// countdown reaches 00:00, or crashes. The player's car reports crashes
// (CarCollisionScript) and a barrier below the screen removes traffic that
// has driven past (DestroyCarScript).
class CarControllerScript : public MinigameController {
public:
    static constexpr std::string_view kSceneName = "13. Car Rush Minigame Scene";
    static constexpr std::string_view kCarTag = "car";
    static constexpr float kPopUpDelay = 1.0f;
    static constexpr float kGameoverDelay = 1.0f;
    static constexpr float kGameoverScale = 0.8f;

    engine::Handle<engine::Object> bg;  // carries a BGMoveScript
    engine::Handle<engine::Object> mainCar;
    float moveSpeed = 1.0f;
    float minX = -2.0f;
    float maxX = 2.0f;
    std::vector<engine::Handle<engine::Object>> otherCars;
    std::vector<engine::Handle<engine::Object>> instantiatePoint;
    float minDelay = 2.0f;
    float maxDelay = 4.0f;
    float carSpeed = 4.0f;
    engine::Handle<engine::Object> timer;  // child 1 carries the text
    float timerSpeed = 1.0f;
    std::int32_t minMinute = 1;
    std::int32_t maxMinute = 2;
    engine::AudioClip gameStartSound;
    engine::AudioClip carSound;
    engine::AudioClip crashSound;
    engine::AudioClip timerSound;
    engine::Handle<engine::Object> deviceImage;
    engine::Handle<engine::Object> startText;

    std::int32_t timeCount = 60;
    std::int32_t minute = 0;
    bool stop = false;
    engine::Handle<engine::Rigidbody2D> rb;
    float dirX = 0;
    std::vector<int> index;
    engine::Handle<engine::Object> carA;
    engine::Handle<engine::Object> carB;
    std::vector<engine::Handle<engine::Object>> otherTempCars;
    engine::Vec3 calibratedtilt;

    static void declareFields(engine::FieldTable<CarControllerScript>& t);

    void CarCrashed();
    void CarDestroyed(engine::Object& tmp);
    void Calibrate();
    void ShowPopUp() override;
    void DonotShowPopUp() override;
    // The first press of the drive; later presses do nothing.
    void OnTouchBegin();

    // "01:05": one "0", the minutes, and the seconds in two digits.
    static std::string countdownText(std::int32_t minute, std::int32_t seconds);

protected:
    void awake() override;
    void setUpGame() override;
    void backPressed() override { stop = true; }
    std::string_view ownSceneName() const override { return kSceneName; }
    float winScaleAfterCollect() const override { return 1.0f; }
    float gameoverScale() const override { return kGameoverScale; }
    bool instructionsAtStart() const override { return false; }
    bool collectClicks() const override { return true; }

    void update() override;
    void fixedUpdate() override;

private:
    engine::Routine InstantiateCars();
    engine::Routine StartTimer();
    engine::Routine Gameover();

    // Checks the editor values that would hang or break the drive, logs
    // what is wrong and falls back to something that plays.
    void checkSettings();
    void spawnBatch(int count);
    engine::Object* spawnCar(int pointIndex);
    engine::Text* timerLabel() const;
    void setTimerText();
    void won();
    void stopRoad();
    void stopCar();
    void setEngineVolume(float volume);
    static void halt(const engine::Handle<engine::Object>& car);
};

}  // namespace tidy
