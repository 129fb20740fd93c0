#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/MinigameRewardTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/scenefile/FieldTable.h"

namespace tidy {

// What every minigame's controller shares: the instruction popup that holds
// play, the cheer line and win popup, the coin payout with its badge, the
// game-over popup, and the ways out (replay, back, exit, leave). Each game's
// controller fills in its own mechanics and the few places where the games
// differ. It sits on the main camera, where the ball, the car and the
// rewarded-video offer look for it.
//
// Popups are addressed by position: child 0 is the backdrop, child 1 the
// panel. The win panel's buttons are its children from 2 on (2 and 3 the two
// collect buttons); the game-over panel's are children 2 (replay, which also
// carries an animation) and 3 (leave).
class MinigameController : public engine::Component, public MinigameRewardTarget {
public:
    static constexpr float kPanelScale = 0.65f;
    static constexpr float kCoinSlide = 159.0f;
    static constexpr float kCheerHold = 2.0f;
    static constexpr float kBadgeDelay = 1.0f;
    static constexpr float kBadgeHold = 5.0f;
    static constexpr float kShortLeave = 0.8f;
    static constexpr float kLongLeave = 1.8f;
    static constexpr int kFirstButton = 2;

    // The fields and methods every minigame shares, for each controller's
    // own declareFields.
    template <class T>
    static void declareMinigameFields(engine::FieldTable<T>& t) {
        t.field("startingPopUp", &MinigameController::startingPopUp)
            .field("winPopUp", &MinigameController::winPopUp)
            .field("gameoverPopUp", &MinigameController::gameoverPopUp)
            .field("cheerText", &MinigameController::cheerText)
            .field("cheerTextToShow", &MinigameController::cheerTextToShow)
            .field("coinObject", &MinigameController::coinObject)
            .field("coinsToAward", &MinigameController::coinsToAward)
            .field("rewardedVideoObject", &MinigameController::rewardedVideoObject)
            .field("backgroundMusic", &MinigameController::backgroundMusic)
            .field("completeSound", &MinigameController::completeSound)
            .field("completePS", &MinigameController::completePS);
        t.method("DonotShowPopUp", &MinigameController::DonotShowPopUp)
            .method("CollectButtonPressed", &MinigameController::CollectButtonPressed)
            .method("CollectX2ButtonPressed", &MinigameController::CollectX2ButtonPressed)
            .method("PlayAgainButtonPressed", &MinigameController::PlayAgainButtonPressed)
            .method("ExitButtonPressed", &MinigameController::ExitButtonPressed)
            .method("GameoverPopUpButtonPressed", &MinigameController::GameoverPopUpButtonPressed)
            .method("BackButtonPressed", &MinigameController::BackButtonPressed);
    }

    engine::Handle<engine::Object> startingPopUp;
    engine::Handle<engine::Object> winPopUp;
    engine::Handle<engine::Object> gameoverPopUp;
    engine::Handle<engine::Object> cheerText;
    std::vector<std::string> cheerTextToShow;
    engine::Handle<engine::Object> coinObject;
    std::int32_t coinsToAward = 0;
    engine::Handle<engine::Object> rewardedVideoObject;
    engine::Handle<engine::AudioSource> backgroundMusic;
    engine::AudioClip completeSound;
    engine::Handle<engine::ParticleSystem> completePS;

    bool gameStarted = false;
    bool backButtonPressed = false;
    bool collectX2Pressed = false;

    virtual void ShowPopUp();
    virtual void DonotShowPopUp();
    virtual void GoalReached();
    virtual void TaskComplete();
    void CollectButtonPressed();
    void CollectX2ButtonPressed();
    void RewardShown() override;
    void RewardFailed() override;
    void PlayAgainButtonPressed();
    void ExitButtonPressed();
    void GameoverPopUpButtonPressed(bool pressed);
    void BackButtonPressed();

protected:
    void start() override;

    // The game's own part of the scene start, before the music and popup.
    virtual void setUpGame() {}
    // Play begins (or goes on) once the instruction popup is closed.
    virtual void playStarted() {}
    // The game's own steps when its win is detected, before the cheer.
    virtual void stopPlayForWin() {}
    // The back button was pressed (games with a `stop` flag set it here).
    virtual void backPressed() {}
    // The scene a replay loads, directly.
    virtual std::string_view ownSceneName() const = 0;
    // The win panel's scale when it comes back after a plain collect.
    virtual float winScaleAfterCollect() const { return kPanelScale; }
    virtual float gameoverScale() const { return kPanelScale; }
    // Whether the scene opens on the instructions with the HUD locked
    // (a game that waits for a first tap shows them later).
    virtual bool instructionsAtStart() const { return true; }
    // Whether GoalReached locks the HUD (a game that locked it earlier must
    // not lock it twice, or the unlock would keep every button off).
    virtual bool locksHudAtWin() const { return true; }
    // Whether the collect button answers with a click.
    virtual bool collectClicks() const { return false; }

    // The loss: report it and grow the game-over popup. Stopping play and
    // locking the HUD come first, and are the game's own.
    void GameOver();
    // The win popup grows in; an interstitial follows its first showing.
    void revealWinPopUp();

    engine::Routine Cheer();
    engine::Routine ChangeCheerText();
    engine::Routine BringCoinObject();
    engine::Routine ReopenScene();
    engine::Routine GoBack();
    engine::Routine GoBackToSelectionScene();
    engine::Routine GoBackMethod();

    // The win's sound, particles and buzz.
    static void celebrate(const engine::AudioClip& sound, engine::ParticleSystem* particles);
    static void playButtonClick();
    static void playEffect(const engine::AudioClip& clip);
    static void lockHud();
    static void unlockHud();
    static bool paused();
    static std::string activeSceneName();

private:
    enum class Reveal { First, Again, Silent };
    // Grows the popup's panel, then makes its buttons usable.
    engine::Tween revealPopUp(engine::Object& popUp, float scale, bool gameover, Reveal reveal);
    engine::Tween slideCoin(float dy);
    void leave();
    static void setButtons(engine::Object& panel, int from, int to, bool on);
    static void showInterstitial();

    bool winShownOnce_ = false;
};

}  // namespace tidy
