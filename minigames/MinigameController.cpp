/*
 * Takes a minigame from its instruction popup to a win or loss popup and out of the scene. Closing
 * the instructions calls playStarted(). A win runs as a chain of routines, from GoalReached()
 * through Cheer() and ChangeCheerText() to revealWinPopUp(), while a loss goes straight to
 * GameOver(). Collecting leads to BringCoinObject(), which pays and then either brings the popup
 * back or leaves. Virtual hooks let each game add its own steps, and backButtonPressed tells
 * routines that are still running that the child is leaving.
 */
#include "minigames/MinigameController.h"

#include <utility>

#include "economy/CoinCollectionSystem.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/core/Vec3.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Text.h"
#include "engine/platform/Platform.h"
#include "minigames/MinigamePrize.h"
#include "services/MobAdsNetwork.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/EnableDisableItems.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/ScreenFader.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

void setActive(const engine::Handle<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->setActive(on);
}

engine::Text* textOf(const engine::Handle<engine::Object>& o) {
    engine::Object* obj = o.get();
    return obj ? obj->getComponent<engine::Text>() : nullptr;
}

// Callers test the result, so a popup without a panel is passed over.
engine::Object* panelOf(engine::Object& popUp) {
    return popUp.child(1);
}

void faceLandscape() {
    engine::Platform::current().setOrientation(engine::Platform::Orientation::LandscapeLeft);
}

}  // namespace

// Scene start ---------------------------------------------------------------

void MinigameController::start() {
    // The game's own set-up comes first, so its state is ready before the instructions can be
    // closed and play can start.
    setUpGame();
    if (engine::AudioSource* music = backgroundMusic.get()) music->play();
    // The menu's music is kept across scenes; the minigame brings its own.
    if (engine::Engine::exists()) {
        if (engine::Object* bg = engine::Engine::instance().scene().find("BGMusic")) {
            if (auto* source = bg->getComponent<engine::AudioSource>()) source->setMute(true);
        }
    }
    if (instructionsAtStart()) {
        // DonotShowPopUp() releases this lock when the instructions are closed.
        lockHud();
        ShowPopUp();
    }
    AnalyticsReporter::EventReport(analyticsScenes::MiniGame, analyticsGameEvents::GameScene,
                                   activeSceneName());
}

// Instructions --------------------------------------------------------------

void MinigameController::ShowPopUp() {
    // This ends every routine on the controller, a game's own timer included, so playStarted() has
    // to start again whatever play needs.
    stopAllRoutines();
    setActive(startingPopUp, true);
    gameStarted = false;
}

void MinigameController::DonotShowPopUp() {
    playButtonClick();
    unlockHud();
    setActive(startingPopUp, false);
    playStarted();
}

// Win -----------------------------------------------------------------------

void MinigameController::GoalReached() {
    // Once the child is leaving, going on would be harmful: stopAllRoutines() below would also
    // cancel the routine that leave() started, and the scene would never change.
    if (backButtonPressed) return;
    stopPlayForWin();
    stopAllRoutines();
    if (locksHudAtWin()) lockHud();

    engine::Text* text = textOf(cheerText);
    // An empty list has no valid index, so the label then keeps the text it has. With three lines,
    // the pick must be 0, 1 or 2.
    if (text && !cheerTextToShow.empty()) {
        const int count = static_cast<int>(cheerTextToShow.size());
        const int pick = engine::Platform::current().random().range(0, count);
        text->setText(cheerTextToShow[static_cast<std::size_t>(pick)]);
    }
    // This has to follow stopAllRoutines(), which would otherwise end the cheer as well.
    startRoutine("Cheer", Cheer());
}

// The cheer line fades in, the win is celebrated, the line holds and fades
// out, and the win popup grows.
engine::Routine MinigameController::Cheer() {
    if (engine::Text* text = textOf(cheerText)) {
        co_await engine::MediaTweens::fade(*text, 1.0f, GameManager::gameSpeed + 0.5f);
    } else {
        // No cheer line in the scene: the win still has to reach its popup.
        co_await engine::waitSeconds(GameManager::gameSpeed + 0.5f);
    }
    // The celebration waits until the line has faded in. TaskComplete() is virtual, so a game can
    // celebrate in its own way.
    TaskComplete();
    co_await ChangeCheerText();
}

void MinigameController::TaskComplete() {
    celebrate(completeSound, completePS.get());
}

void MinigameController::celebrate(const engine::AudioClip& sound,
                                   engine::ParticleSystem* particles) {
    playEffect(sound);
    if (particles) particles->play();
    if (!GameManager::disableVibration) engine::Platform::current().vibrate();
}

// With a gameSpeed of 0.5 each fade takes 1 second, so the win popup starts to grow 1 + 2 + 1 = 4
// seconds after the goal. Without a cheer line the second fade drops out and it takes 3.
engine::Routine MinigameController::ChangeCheerText() {
    co_await engine::waitSeconds(kCheerHold);
    if (engine::Text* text = textOf(cheerText)) {
        co_await engine::MediaTweens::fade(*text, 0.0f, GameManager::gameSpeed + 0.5f);
    }
    revealWinPopUp();
}

void MinigameController::revealWinPopUp() {
    if (engine::Object* popUp = winPopUp.get()) {
        // The flag is set only when a popup was really there to show, so the interstitial stays
        // tied to the first true showing.
        revealPopUp(*popUp, kPanelScale, false, winShownOnce_ ? Reveal::Again : Reveal::First);
        winShownOnce_ = true;
    }
}

// Loss ----------------------------------------------------------------------

void MinigameController::GameOver() {
    // The report goes out even if the scene has no game-over popup.
    AnalyticsReporter::EventReport(analyticsScenes::MiniGame, analyticsGameEvents::LevelFailed,
                                   activeSceneName() + " Failed");
    if (engine::Object* popUp = gameoverPopUp.get()) {
        revealPopUp(*popUp, gameoverScale(), true, Reveal::First);
    }
}

// Popups --------------------------------------------------------------------

engine::Tween MinigameController::revealPopUp(engine::Object& popUp, float scale, bool gameover,
                                              Reveal reveal) {
    if (engine::Object* backdrop = popUp.child(0)) backdrop->setActive(true);
    engine::Object* panel = panelOf(popUp);
    if (!panel) return {};
    // The callback runs after the tween, when the panel may be gone, so it keeps a handle and
    // looks the panel up again instead of holding a reference.
    engine::Handle<engine::Object> panelHandle(*panel);
    auto buttonsOn = [this, panelHandle, gameover, reveal] {
        engine::Object* p = panelHandle.get();
        if (!p) return;
        if (reveal == Reveal::First) showInterstitial();
        if (gameover) {
            setButtons(*p, kFirstButton, kFirstButton + 1, true);
            if (engine::Object* replay = p->child(kFirstButton)) {
                if (auto* anim = replay->getComponent<engine::Animator>()) anim->setEnabled(true);
            }
            return;
        }
        // After a plain collect the popup comes back for play again and
        // exit only: a usable collect button would pay on every press.
        const bool paid = reveal == Reveal::Silent;
        setButtons(*p, kFirstButton, kFirstButton + 1, !paid);
        // On a panel with six children, 2 and 3 are the collect buttons, and this line turns on 4
        // and 5. After a plain collect only those two become usable.
        setButtons(*p, kFirstButton + 2, p->childCount() - 1, true);
    };
    // The callback is queued behind the scaling, so buttons are switched on only once the panel
    // has its full size.
    return engine::Tweens::sequence()
        .append(engine::Tweens::scale(*panel, scale, GameManager::gameSpeed))
        .appendCallback(buttonsOn);
}

void MinigameController::setButtons(engine::Object& panel, int from, int to, bool on) {
    // Both ends are included, and the range is cut at the last child, so a panel with fewer
    // buttons is fine. Children without a Button are skipped.
    for (int i = from; i <= to && i < panel.childCount(); ++i) {
        if (auto* button = panel.child(i)->getComponent<engine::Button>()) {
            button->setInteractable(on);
        }
    }
}

// Payout --------------------------------------------------------------------

void MinigameController::CollectButtonPressed() {
    if (collectClicks()) playButtonClick();
    // The popup is hidden before the payout starts, so the button can't be pressed again during
    // the delay before the coins are paid.
    setActive(winPopUp, false);
    startRoutine("BringCoinObject", BringCoinObject());
}

// The coin badge slides in and pays, holds, and slides away; then the win
// popup comes back, or the game leaves after a doubled reward.
engine::Routine MinigameController::BringCoinObject() {
    co_await engine::waitSeconds(kBadgeDelay);
    // Each slide is relative to where the badge is now: down by 159, then up by 159, back to its
    // start. Awaiting the first keeps the second from reading a position in mid-slide.
    co_await slideCoin(-kCoinSlide);
    if (CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get()) {
        wallet->ShowOnDisplay(coinsToAward, true);
    }
    co_await engine::waitSeconds(kBadgeHold);
    co_await slideCoin(kCoinSlide);
    if (collectX2Pressed) {
        co_await GoBackMethod();
        co_return;
    }
    engine::Object* popUp = winPopUp.get();
    // A child already on the way out is not shown the popup again.
    if (!popUp || backButtonPressed) co_return;
    engine::Object* panel = panelOf(*popUp);
    if (panel) {
        // The buttons go off and the panel shrinks to nothing before the popup is shown, so it can
        // grow again without being pressed on the way. revealPopUp() then turns on the ones still
        // allowed.
        setButtons(*panel, kFirstButton, panel->childCount() - 1, false);
        panel->transform().setLocalScale(0.0f);
    }
    if (auto* prize = popUp->getComponentInChildren<MinigamePrize>(true)) prize->ShowTaken();
    popUp->setActive(true);
    revealPopUp(*popUp, winScaleAfterCollect(), false, Reveal::Silent);
}

engine::Tween MinigameController::slideCoin(float dy) {
    engine::Object* coin = coinObject.get();
    if (!coin) return {};
    const engine::Vec3 at = coin->transform().localPosition();
    // The target's z is 0 whatever depth the badge had; only x is kept.
    return engine::Tweens::localMove(*coin, {at.x, at.y + dy, 0}, GameManager::gameSpeed);
}

void MinigameController::CollectX2ButtonPressed() {
    playButtonClick();
    setActive(winPopUp, false);
    collectX2Pressed = true;
    engine::Object* offer = rewardedVideoObject.get();
    auto* script = offer ? offer->getComponent<RewardedVideoScriptForMinigame>() : nullptr;
    if (script) {
        // Nothing is paid here. The payout starts from RewardShown(), while RewardFailed() only
        // shows the popup again.
        script->ShowRewardedAd();
    } else {
        // No offer in the scene: hand the popup back rather than strand the child.
        RewardFailed();
    }
}

void MinigameController::RewardShown() {
    startRoutine("BringCoinObject", BringCoinObject());
}

void MinigameController::RewardFailed() {
    setActive(winPopUp, true);
}

// Leaving -------------------------------------------------------------------

void MinigameController::PlayAgainButtonPressed() {
    playButtonClick();
    setActive(winPopUp, false);
    startRoutine("ReopenScene", ReopenScene());
}

void MinigameController::ExitButtonPressed() {
    playButtonClick();
    setActive(winPopUp, false);
    startRoutine("GoBackMethod", GoBackMethod());
}

void MinigameController::GameoverPopUpButtonPressed(bool pressed) {
    playButtonClick();
    if (engine::Object* popUp = gameoverPopUp.get()) {
        popUp->setActive(false);
        popUp->transform().setLocalScale(0.0f);
        if (engine::Object* panel = panelOf(*popUp)) {
            setButtons(*panel, kFirstButton, kFirstButton + 1, false);
            if (engine::Object* replay = panel->child(kFirstButton)) {
                if (auto* anim = replay->getComponent<engine::Animator>()) anim->setEnabled(false);
                // The scale is reset after the animator is off, so the animation can't overwrite
                // it.
                replay->transform().setLocalScale(1.0f);
            }
        }
    }
    // True means replay, false means leave.
    if (pressed) {
        startRoutine("ReopenScene", ReopenScene());
    } else {
        leave();
    }
}

void MinigameController::BackButtonPressed() {
    playButtonClick();
    lockHud();
    // Running routines are not stopped here, so the flag must be set before leaving: GoalReached()
    // and BringCoinObject() read it to hold back their next steps.
    backButtonPressed = true;
    backPressed();
    leave();
}

void MinigameController::leave() {
    // Both branches end in GoBack(); only the name the routine runs under differs.
    if (GameManager::cameFromSelectionScene) {
        startRoutine("GoBackToSelectionScene", GoBackToSelectionScene());
    } else {
        startRoutine("GoBack", GoBack());
    }
}

engine::Routine MinigameController::ReopenScene() {
    co_await engine::waitSeconds(kShortLeave);
    // This wait is used when no fader exists, so the reload then comes about 0.8 + 0.8 = 1.6
    // seconds after the press.
    float fadeWait = 0.8f;
    if (ScreenFader* fader = ScreenFader::instance.get()) {
        fader->FadingDirection = 1;
        fadeWait = fader->FadingSpeed;
    }
    co_await engine::waitRealSeconds(fadeWait);
    // Straight back into this scene, without the loading screen.
    if (engine::Engine::exists()) engine::Engine::instance().loadScene(std::string(ownSceneName()));
}

engine::Routine MinigameController::GoBack() {
    co_await FadeOutAndLoad::run(kShortLeave, GameManager::sceneToReturnTo, faceLandscape);
}

// The selection is where the child came from, so it is the same way back.
engine::Routine MinigameController::GoBackToSelectionScene() {
    return GoBack();
}

engine::Routine MinigameController::GoBackMethod() {
    // Exit and the doubled reward leave this way, with a delay of 1.8 where GoBack() passes 0.8.
    // The lambda captures nothing, so it does not depend on this controller still being there.
    co_await FadeOutAndLoad::run(kLongLeave, GameManager::sceneToReturnTo, [] {
        faceLandscape();
        if (GameManager::cameFromSelectionScene) {
            if (GameManager* game = GameManager::instance.get()) game->ShowAdsOnScene();
        }
    });
}

// Helpers -------------------------------------------------------------------

void MinigameController::showInterstitial() {
    // Like the helpers below, this looks its manager up at each call and does nothing when there
    // is none.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
}

void MinigameController::playButtonClick() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
}

void MinigameController::playEffect(const engine::AudioClip& clip) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(clip);
}

void MinigameController::lockHud() {
    if (EnableDisableItems* hud = EnableDisableItems::instance.get())
        hud->DisableInteractiveItems();
}

void MinigameController::unlockHud() {
    if (EnableDisableItems* hud = EnableDisableItems::instance.get()) hud->EnableInteractiveItems();
}

bool MinigameController::paused() {
    // Without a GameManager the game counts as not paused.
    GameManager* game = GameManager::instance.get();
    return game && game->gamePaused;
}

std::string MinigameController::activeSceneName() {
    // With no engine the name is empty, and GameOver() would then report just " Failed".
    return engine::Engine::exists() ? engine::Engine::instance().sceneName() : std::string();
}

}  // namespace tidy
