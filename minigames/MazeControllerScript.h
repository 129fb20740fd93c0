#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/MinigameController.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The ball labyrinth: the child tilts the device to roll the ball through
// the maze to the goal before the timer bar empties, keeping clear of the
// holes. The ball's own BallScript reports what it rolls into.
class MazeControllerScript : public MinigameController {
public:
    static void declareFields(engine::FieldTable<MazeControllerScript>& t);

    static constexpr std::string_view kSceneName = "10. Ball Labyrinth Scene";
    static constexpr std::string_view kRotateBall = "RotateBall";
    // Below this the ball counts as resting: no rolling animation or sound.
    static constexpr float kRollThreshold = 0.1f;

    engine::Handle<engine::Object> mainCar;
    float moveSpeed = 1.0f;
    engine::Handle<engine::Object> fillImage;
    float fillDifference = 0.1f;
    float fillSpeed = 1.0f;
    engine::Handle<engine::Rigidbody2D> rb;
    float dirX = 0;
    float dirY = 0;
    engine::Vec3 calibratedtilt;
    // Played as the bar drops a step once little time is left, and as the
    // ball drops into a hole; empty clips play nothing.
    engine::AudioClip tickSound;
    engine::AudioClip holeSound;
    engine::AudioClip failSound;
    // The bar's fill from which each tick is heard.
    float tickFrom = 0.3f;

    void Calibrate();
    void CollidedWithHole(engine::Object& tmp);
    void GoalReached() override;

protected:
    void setUpGame() override;
    void playStarted() override;
    void stopPlayForWin() override;
    std::string_view ownSceneName() const override { return kSceneName; }

    void update() override;
    void fixedUpdate() override;

    engine::Routine StartTimer();

private:
    // The round is lost: play stops and the HUD locks, before the popup.
    void stopForLoss();
    void timeUp();
    void setRolling(bool on);
    void lose();

    bool over_() const { return won_ || lost_; }

    // Once the round is won or lost, the ball rolling on into a hole or the
    // goal changes nothing.
    bool won_ = false;
    bool lost_ = false;
};

}  // namespace tidy
