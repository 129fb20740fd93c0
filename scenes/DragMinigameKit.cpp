/*
 * Puts the shared surroundings of a minigame into a scene and connects them to its controller.
 * Music, buttons, wallet, badge and cheer line come first, then the instruction, win and game-over
 * popups, which are wired to the game together with the back button. The video offer and the
 * rate-us prompt close the list. The caller gets the instruction popup back to add its own
 * pictures to the board.
 */
#include "scenes/DragMinigameKit.h"

#include "economy/CoinCollectionSystem.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/AudioSource.h"
#include "minigames/MinigameController.h"
#include "scenes/ButtonPiece.h"
#include "scenes/CoinCounterPiece.h"
#include "scenes/RateUsPiece.h"
#include "scenes/RewardOfferPiece.h"
#include "scenes/SettingsPanelPiece.h"
#include "shell/EnableDisableItems.h"

namespace tidy {

// The game's coinsToAward must already hold its final value: the badge and the win popup are both
// built from it here, and a later change to the field does not pass through this code again.
MinigamePopupPiece::Instructions DragMinigameKit::add(engine::Scene& scene, SceneKit::Parts& kit,
                                                      MinigameController& game,
                                                      const std::string& title,
                                                      const std::string& words,
                                                      const std::string& musicClip) {
    engine::Object& canvas = kit.canvas;
    engine::Object& music = scene.create("MinigameMusic");
    music.setTag("minigameMusic");
    auto& tune = music.addComponent<engine::AudioSource>();
    tune.setClip(engine::AudioClip::named(musicClip));
    tune.setLoop(true);
    game.backgroundMusic = tune;

    engine::Object& back = ButtonPiece::add(scene, canvas, "BackButton", {-560, 290},
                                            ButtonPiece::Shape::Round, "sky", "ui_icon_back");
    // Lists the back button with the HUD's buttons, the same HUD the settings panel is given
    // below.
    kit.hud.buttons.emplace_back(back);
    SettingsPanelPiece::Options settings;
    settings.buttonPosition = {560, 290};
    settings.isMainScene = false;
    settings.isMinigameScene = true;
    settings.hud = &kit.hud;
    SettingsPanelPiece::add(scene, canvas, settings);
    CoinCounterPiece::Options wallet;
    wallet.position = {222, 244};
    // Scales the plate that carries the wallet, from 265 by 100 to about 186 by 70 pixels, digits
    // and rising text included. The coin burst is not under the plate and keeps its size.
    CoinCounterPiece::add(scene, canvas, wallet).object().transform().setLocalScale(0.7f);
    game.coinObject = MinigamePopupPiece::coinBadge(scene, canvas, game.coinsToAward, 470);
    game.cheerText = MinigamePopupPiece::cheerLine(scene, canvas, {0, 40});

    MinigamePopupPiece::Instructions help =
        MinigamePopupPiece::instructions(scene, canvas, title, words);
    engine::Object& win = MinigamePopupPiece::win(scene, canvas, game.coinsToAward);
    engine::Object& over = MinigamePopupPiece::gameOver(scene, canvas);
    // Needs all three popups and the back button, so it has to follow their creation.
    MinigamePopupPiece::wire(game, help, win, over, back);

    engine::Object& offer = scene.create("RewardedVideo");
    auto& video = offer.addComponent<RewardedVideoScriptForMinigame>();
    game.rewardedVideoObject = offer;
    RewardOfferPiece::add(scene, canvas, video);
    RateUsPiece::add(scene);
    return help;
}

}  // namespace tidy
