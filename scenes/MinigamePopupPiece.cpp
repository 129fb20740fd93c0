#include "scenes/MinigamePopupPiece.h"

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "minigames/MinigameCheerPiece.h"
#include "minigames/MinigameController.h"
#include "minigames/MinigamePrize.h"
#include "minigames/MinigameTimerPiece.h"
#include "scenes/ButtonPiece.h"
#include "scenes/SceneKit.h"

namespace tidy {

namespace {

using engine::Object;
using engine::Vec2;

constexpr engine::Color kCream = engine::Color::hex(0xFFF6E3);
constexpr Vec2 kScreen{1280, 720};

engine::Image& picture(Object& o, const std::string& sprite) {
    auto& img = o.addComponent<engine::Image>(sprite);
    img.setRaycastTarget(false);
    return img;
}

engine::Image& slicedPanel(Object& o) {
    engine::Sprite("ui_panel").setBorders(47, 47, 47, 55);
    auto& img = o.addComponent<engine::Image>("ui_panel");
    img.setDrawMode(engine::DrawMode::Sliced);
    return img;
}

engine::Image& titleBand(Object& o, const std::string& colour) {
    const std::string sprite = "ui_header_" + colour;
    engine::Sprite(sprite).setBorders(31, 31, 31, 37);
    auto& img = picture(o, sprite);
    img.setDrawMode(engine::DrawMode::Sliced);
    return img;
}

// The full-screen root with its veil, which also keeps taps off the scene.
Object& popupRoot(engine::Scene& scene, Object& canvas, std::string name) {
    Object& root = SceneKit::uiObject(scene, canvas, name, {0, 0}, kScreen);
    Object& veil = SceneKit::uiObject(scene, root, name + "Backdrop", {0, 0}, kScreen);
    veil.addComponent<engine::Image>("ui_veil").setColor(engine::Color(1, 1, 1, 0.5f));
    return root;
}

// A grown popup's panel: shrunk to nothing and its veil off, as built.
Object& grownPanel(engine::Scene& scene, Object& root, Vec2 position) {
    root.child(0)->setActive(false);
    Object& panel = SceneKit::uiObject(scene, root, "Panel", position, {10, 10});
    panel.transform().setLocalScale(0.0f);
    return panel;
}

// A direct child of a grown panel, placed and sized in screen px.
Object& onPanel(Object& o, Vec2 screenPosition) {
    const float k = 1.0f / MinigamePopupPiece::kPanelScale;
    o.transform().setLocalPosition({screenPosition.x * k, screenPosition.y * k, 0});
    o.transform().setLocalScale(k);
    return o;
}

Object& panelButton(engine::Scene& scene, Object& panel, std::string name, Vec2 at,
                    ButtonPiece::Shape shape, const std::string& colour, const std::string& icon,
                    const std::string& word = {}) {
    Object& b = ButtonPiece::add(scene, panel, std::move(name), {0, 0}, shape, colour, icon, word);
    b.getComponent<engine::Button>()->setInteractable(false);
    return onPanel(b, at);
}

void onClick(Object& button, std::function<void()> fn) {
    button.getComponent<engine::Button>()->onClick.bind(std::move(fn));
}

}  // namespace

MinigamePopupPiece::Instructions MinigamePopupPiece::instructions(engine::Scene& scene,
                                                                  Object& canvas,
                                                                  const std::string& title,
                                                                  const std::string& words) {
    Object& root = popupRoot(scene, canvas, "StartingPopUp");
    // Low enough that its title band clears a banner along the top.
    Object& board = SceneKit::uiObject(scene, root, "Board", {0, -25}, {820, 520});
    slicedPanel(board);
    Object& band = SceneKit::uiObject(scene, board, "TitleBand", {0, 262}, {440, 80});
    titleBand(band, "sky");
    SceneKit::label(SceneKit::uiObject(scene, band, "Title", {0, 4}, {400, 64}), title, 44);
    SceneKit::label(SceneKit::uiObject(scene, board, "Words", {0, -95}, {720, 64}), words, 38);
    Object& play = ButtonPiece::add(scene, board, "PlayButton", {0, -225}, ButtonPiece::Shape::Pill,
                                    "green", "ui_icon_play", "Go!");
    play.addComponent<engine::Animator>().addState("Hint",
                                                   engine::AnimationClip::pulse(0.05f, 1.2f));
    root.setActive(false);
    return {root, board, play};
}

Object& MinigamePopupPiece::win(engine::Scene& scene, Object& canvas, std::int32_t coins) {
    Object& root = popupRoot(scene, canvas, "WinPopUp");
    // Low enough that the crown of stars clears a banner along the top.
    Object& panel = grownPanel(scene, root, {0, -65});

    // Child 0: the sunburst, turning slowly behind the board.
    Object& rays = onPanel(SceneKit::uiObject(scene, panel, "Rays", {0, 0}, {732, 732}), {0, 30});
    picture(rays, "mg_win_rays");
    rays.addComponent<engine::Animator>().addState("Turn", engine::AnimationClip::spin(-14));

    // Child 1: the board with its crown of stars, title and prize.
    Object& board = onPanel(SceneKit::uiObject(scene, panel, "Board", {0, 0}, {660, 550}), {0, 0});
    slicedPanel(board);
    picture(SceneKit::uiObject(scene, board, "Stars", {0, 265}, {356, 146}), "mg_win_stars");
    SceneKit::label(SceneKit::uiObject(scene, board, "Title", {0, 155}, {600, 70}), "You did it!",
                    56);
    auto& prizeCoin =
        picture(SceneKit::uiObject(scene, board, "PrizeCoin", {-65, 75}, {90, 90}), "eco_coin");
    auto& prizeWords =
        SceneKit::label(SceneKit::uiObject(scene, board, "Prize", {120, 75}, {240, 80}),
                        "+ " + std::to_string(coins), 56);
    prizeWords.setAlignment(engine::Text::HAlign::Left, engine::Text::VAlign::Middle);
    auto& prize = board.addComponent<MinigamePrize>();
    prize.coin = prizeCoin;
    prize.amount = prizeWords;

    // Children 2 to 5: collect, collect after a video, play again, exit; the
    // two rows a finger's gap apart.
    panelButton(scene, panel, "CollectButton", {-145, -45}, ButtonPiece::Shape::Pill, "green",
                "ui_icon_coin", "Take");
    panelButton(scene, panel, "CollectX2Button", {145, -45}, ButtonPiece::Shape::Pill, "yellow",
                "ui_icon_video", "Video");
    panelButton(scene, panel, "PlayAgainButton", {-85, -195}, ButtonPiece::Shape::Round, "sky",
                "ui_icon_replay");
    panelButton(scene, panel, "ExitButton", {85, -195}, ButtonPiece::Shape::Round, "coral",
                "ui_icon_back");
    return root;
}

Object& MinigamePopupPiece::gameOver(engine::Scene& scene, Object& canvas) {
    Object& root = popupRoot(scene, canvas, "GameoverPopUp");
    Object& panel = grownPanel(scene, root, {0, -10});

    // Children 0 and 1: the board and the sleepy cloud.
    Object& board = onPanel(SceneKit::uiObject(scene, panel, "Board", {0, 0}, {620, 450}), {0, 0});
    slicedPanel(board);
    Object& band = SceneKit::uiObject(scene, board, "TitleBand", {0, 226}, {360, 80});
    titleBand(band, "lilac");
    SceneKit::label(SceneKit::uiObject(scene, band, "Title", {0, 4}, {320, 64}), "Oops!", 48);
    SceneKit::label(SceneKit::uiObject(scene, board, "Words", {0, -30}, {560, 56}),
                    "Let's try again!", 40);
    picture(onPanel(SceneKit::uiObject(scene, panel, "Cloud", {0, 0}, {248, 143}), {0, 90}),
            "mg_gameover_cloud");

    // Child 2 replays (and bounces once it can be pressed), child 3 leaves.
    Object& replay = panelButton(scene, panel, "ReplayButton", {-140, -140},
                                 ButtonPiece::Shape::Pill, "green", "ui_icon_replay", "Again");
    auto& bounce = replay.addComponent<engine::Animator>();
    bounce.addState("Hint", engine::AnimationClip::pulse(0.06f, 1.3f));
    bounce.setEnabled(false);
    panelButton(scene, panel, "LeaveButton", {140, -140}, ButtonPiece::Shape::Pill, "sky",
                "ui_icon_back", "Back");
    return root;
}

Object& MinigamePopupPiece::cheerLine(engine::Scene& scene, Object& canvas, Vec2 position) {
    Object& line = SceneKit::uiObject(scene, canvas, "CheerText", position, {760, 110});
    auto& text = line.addComponent<engine::Text>("", 84);
    text.setColor(engine::Color::hex(0xFF7B6B, 0));
    text.setOutline(5, SceneKit::kPlum);
    text.setRaycastTarget(false);
    for (int side : {-1, 1}) {
        Object& star = SceneKit::uiObject(scene, line, side < 0 ? "StarLeft" : "StarRight",
                                          {side * 440.0f, 0}, {112, 105});
        picture(star, "mg_cheer_star");
        if (side > 0) star.transform().setLocalScale(engine::Vec3{-1, 1, 1});
        star.addComponent<engine::Animator>().addState(
            "Bounce", engine::AnimationClip::bob(14, side < 0 ? 2.0f : 2.2f));
    }
    line.addComponent<MinigameCheerPiece>();
    return line;
}

Object& MinigamePopupPiece::coinBadge(engine::Scene& scene, Object& canvas, std::int32_t coins,
                                      float x) {
    // The plate's bottom edge sits just above the screen's top edge.
    Object& badge =
        SceneKit::uiObject(scene, canvas, "CoinObject", {x, kScreen.y / 2 + 80}, {300, 156});
    picture(badge, "mg_coin_badge");
    picture(SceneKit::uiObject(scene, badge, "Coin", {82 - 150, 78 - 78}, {100, 100}), "eco_coin");
    SceneKit::label(SceneKit::uiObject(scene, badge, "Amount", {206 - 150, 0}, {130, 64}),
                    "+" + std::to_string(coins), 44);
    return badge;
}

Object& MinigamePopupPiece::timerBar(engine::Scene& scene, Object& canvas, Vec2 position) {
    Object& frame = SceneKit::uiObject(scene, canvas, "TimerBar", position, {500, 64});
    picture(frame, "mg_timer_frame");
    Object& fill = SceneKit::uiObject(scene, frame, "TimerFill", {0, 0}, {480, 44});
    auto& bar = picture(fill, "mg_timer_fill");
    bar.setFillMethod(engine::Image::FillMethod::Horizontal);
    bar.setFillOrigin(0);
    bar.setFillAmount(1);
    Object& clock = SceneKit::uiObject(scene, frame, "Clock", {-250, 8}, {88, 100});
    picture(clock, "mg_timer_clock");
    auto& shake = clock.addComponent<engine::Animator>();
    shake.addState("Shake", engine::AnimationClip::wobble(10, 4));
    shake.setEnabled(false);
    auto& urgency = frame.addComponent<MinigameTimerPiece>();
    urgency.fill = bar;
    urgency.clock = shake;
    return fill;
}

void MinigamePopupPiece::wire(MinigameController& controller, const Instructions& instructions,
                              Object& winPopUp, Object& gameoverPopUp, Object& backButton) {
    controller.startingPopUp = instructions.popup;
    controller.winPopUp = winPopUp;
    controller.gameoverPopUp = gameoverPopUp;

    const engine::Handle<MinigameController> c = controller.handleAs<MinigameController>();
    auto call = [c](void (MinigameController::*handler)()) {
        return [c, handler] {
            if (MinigameController* m = c.get()) (m->*handler)();
        };
    };
    onClick(instructions.playButton, call(&MinigameController::DonotShowPopUp));
    Object& win = *winPopUp.child(1);
    onClick(*win.child(2), call(&MinigameController::CollectButtonPressed));
    onClick(*win.child(3), call(&MinigameController::CollectX2ButtonPressed));
    onClick(*win.child(4), call(&MinigameController::PlayAgainButtonPressed));
    onClick(*win.child(5), call(&MinigameController::ExitButtonPressed));
    Object& over = *gameoverPopUp.child(1);
    for (int i : {2, 3}) {
        onClick(*over.child(i), [c, replay = i == 2] {
            if (MinigameController* m = c.get()) m->GameoverPopUpButtonPressed(replay);
        });
    }
    onClick(backButton, call(&MinigameController::BackButtonPressed));
}

}  // namespace tidy
