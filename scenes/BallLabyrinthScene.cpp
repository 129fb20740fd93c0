#include "scenes/BallLabyrinthScene.h"

#include <cmath>
#include <string>

#include "economy/CoinCollectionSystem.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/BallScript.h"
#include "minigames/MazeControllerScript.h"
#include "scenes/ButtonPiece.h"
#include "scenes/CoinCounterPiece.h"
#include "scenes/MinigamePopupPiece.h"
#include "scenes/MinigameTimerPiece.h"
#include "scenes/RateUsPiece.h"
#include "scenes/RewardOfferPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanelPiece.h"
#include "scenes/StoryPieces.h"
#include "shell/EnableDisableItems.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The floor inside the tray's rim, and the rail across the top.
constexpr float kLeft = -8.66f;
constexpr float kRight = 8.66f;
constexpr float kBottom = -4.68f;
constexpr float kRailBottom = 3.0f;
constexpr float kWall = 0.5f;
// The divider between the lanes, open at the right end.
constexpr float kDividerY = -0.84f;
constexpr float kDividerEnd = 5.9f;
constexpr float kLaneBottomTop = kDividerY - kWall / 2;
constexpr float kLaneTopBottom = kDividerY + kWall / 2;

constexpr float kBallRadius = 0.55f;
// Small, so that the ball is well over a hole before it drops.
constexpr float kHoleTrigger = 0.5f;
// Small, so that the goal turning solid under the ball barely nudges it.
constexpr float kGoalTrigger = 0.3f;
constexpr Vec3 kGoal{-7.35f, 1.2f, 0};

constexpr Vec3 kHoles[] = {
    {-1.45f, -3.88f, 0},  // bottom lane, before the second little wall
    {2.95f, -1.9f, 0},    // bottom lane, before the third
    {7.7f, 2.05f, 0},     // the top right corner, for a ball that climbs too far
    {0.6f, 0.22f, 0},     // top lane, under the middle little wall's end
};

Object& sprite(engine::Scene& scene, std::string name, const std::string& art, Vec3 at, int order,
               Object* parent = nullptr) {
    Object& o = scene.create(std::move(name), parent);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::SpriteRenderer>(art).setSortingOrder(order);
    return o;
}

// A wooden wall the ball rolls against, from corner `a` to corner `b`.
void wall(engine::Scene& scene, const std::string& name, Vec2 a, Vec2 b) {
    const Vec2 size{std::abs(b.x - a.x), std::abs(b.y - a.y)};
    Object& o = scene.create(name);
    o.transform().setPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    auto& look = o.addComponent<engine::SpriteRenderer>("maze_wall");
    look.setDrawMode(engine::DrawMode::Sliced);
    look.setSize(size);
    o.addComponent<engine::BoxCollider2D>(size);
}

// The tray's rim is in the floor picture; its colliders lie just outside.
void rim(engine::Scene& scene) {
    const float t = 1.0f;
    const struct {
        const char* name;
        Vec2 centre, size;
    } sides[] = {
        {"RimLeft", {kLeft - t / 2, 0}, {t, 12}},
        {"RimRight", {kRight + t / 2, 0}, {t, 12}},
        {"RimBottom", {0, kBottom - t / 2}, {20, t}},
    };
    for (const auto& s : sides) {
        Object& o = scene.create(s.name);
        o.transform().setPosition({s.centre.x, s.centre.y, 0});
        o.addComponent<engine::BoxCollider2D>(s.size);
    }
}

void buildMaze(engine::Scene& scene) {
    sprite(scene, "Floor", "maze_floor", {0, 0, 0}, -100);
    rim(scene);
    engine::Sprite("maze_wall").setBorders(24, 24, 24, 24);
    // The rail is the maze's top wall and the shelf for the buttons.
    wall(scene, "Rail", {-9.2f, kRailBottom}, {9.2f, 5.4f});
    wall(scene, "Divider", {kLeft, kDividerY - kWall / 2}, {kDividerEnd, kDividerY + kWall / 2});
    // Little walls that make the ball weave: under, over, under in the
    // bottom lane; under, over in the top one.
    const float h = kWall / 2;
    wall(scene, "Stub0", {-4.6f - h, -2.95f}, {-4.6f + h, kLaneBottomTop});
    wall(scene, "Stub1", {-0.2f - h, kBottom}, {-0.2f + h, -2.8f});
    wall(scene, "Stub2", {4.2f - h, -2.95f}, {4.2f + h, kLaneBottomTop});
    wall(scene, "Stub3", {3.6f - h, 1.15f}, {3.6f + h, kRailBottom});
    wall(scene, "Stub4", {-0.6f - h, kLaneTopBottom}, {-0.6f + h, 1.25f});

    for (int i = 0; i < 4; ++i) {
        Object& hole = sprite(scene, "Hole" + std::to_string(i), "maze_hole", kHoles[i], -50);
        hole.setTag(std::string(BallScript::kHoleTag));
        hole.addComponent<engine::CircleCollider2D>(kHoleTrigger).setTrigger(true);
    }

    Object& glow = sprite(scene, "GoalGlow", "maze_goal_glow", kGoal, -46);
    glow.addComponent<engine::Animator>().addState("Pulse",
                                                   engine::AnimationClip::pulse(0.1f, 1.0f));
    Object& goal = sprite(scene, std::string(BallScript::kGoalName), "maze_goal", kGoal, -45);
    goal.addComponent<engine::CircleCollider2D>(kGoalTrigger).setTrigger(true);
    Object& flag = sprite(scene, "GoalFlag", "maze_goal_flag", {0.55f, 0.6f, 0}, 12, &goal);
    flag.getComponent<engine::SpriteRenderer>()->setPivot({22.0f / 115, 0});
    flag.addComponent<engine::Animator>().addState("Wave", engine::AnimationClip::wobble(4, 1.1f));
}

Object& ball(engine::Scene& scene) {
    Object& b = scene.create("Ball");
    b.transform().setPosition(BallLabyrinthTuning::kBallStart);
    auto& body = b.addComponent<engine::Rigidbody2D>();
    body.setGravityScale(0);
    // The picture spins on its own; the body only slides.
    body.setFixedRotation(true);
    body.setBullet(true);
    b.addComponent<engine::CircleCollider2D>(kBallRadius);
    sprite(scene, "visual", "maze_ball_plain", {0, 0, 0}, 10, &b);
    // The shine stays at the top left while the ball turns under it.
    sprite(scene, "Shine", "maze_ball_shine", {0, 0, 0}, 11, &b);

    auto& anim = b.addComponent<engine::Animator>();
    anim.addState("Still", engine::AnimationClip::idle());
    anim.addState("Roll", engine::AnimationClip::spin(-420));
    anim.addBoolState(std::string(MazeControllerScript::kRotateBall), "Roll", "Still");
    auto& rumble = b.addComponent<engine::AudioSource>();
    rumble.setClip(engine::AudioClip::named("ballRollLoop"));
    rumble.setLoop(true);
    rumble.setVolume(0.7f);
    b.addComponent<BallScript>();
    return b;
}

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& maze = kit.camera.addComponent<MazeControllerScript>();
    engine::Object& canvas = kit.canvas;

    buildMaze(scene);
    Object& b = ball(scene);
    maze.mainCar = b;
    maze.moveSpeed = BallLabyrinthTuning::kMoveSpeed;
    maze.fillDifference = BallLabyrinthTuning::kFillDifference;
    maze.fillSpeed = BallLabyrinthTuning::kFillSpeed;
    maze.tickSound = engine::AudioClip::named("tickSound");
    maze.tickFrom = MinigameTimerPiece::kLowFrom;
    maze.holeSound = engine::AudioClip::named("holeSound");
    maze.failSound = engine::AudioClip::named("failSound");
    maze.completeSound = engine::AudioClip::named("completeSound");
    maze.completePS = StoryPieces::confetti(scene, {0, -2.0f, 0});
    maze.coinsToAward = BallLabyrinthTuning::kCoinsToAward;
    maze.cheerTextToShow = {"Well done!", "Super!", "Hooray!", "Great rolling!", "You did it!"};

    Object& music = scene.create("MinigameMusic");
    music.setTag("minigameMusic");
    auto& tune = music.addComponent<engine::AudioSource>();
    tune.setClip(engine::AudioClip::named("labyrinthMusic"));
    tune.setLoop(true);
    maze.backgroundMusic = tune;

    // On the rail: back, the timer, the wallet, settings. A banner may take
    // the middle of the screen's top 80 px, so the timer and the wallet sit
    // a little smaller on the rail below it, the clock just left of it.
    Object& fill = MinigamePopupPiece::timerBar(scene, canvas, {-148, 246});
    fill.parent()->transform().setLocalScale(0.85f);
    maze.fillImage = fill;
    Object& back = ButtonPiece::add(scene, canvas, "BackButton", {-560, 290},
                                    ButtonPiece::Shape::Round, "sky", "ui_icon_back");
    kit.hud.buttons.emplace_back(back);
    SettingsPanelPiece::Options settings;
    settings.buttonPosition = {560, 290};
    settings.isMainScene = false;
    settings.isMinigameScene = true;
    settings.hud = &kit.hud;
    SettingsPanelPiece::add(scene, canvas, settings);
    CoinCounterPiece::Options wallet;
    wallet.position = {222, 244};
    CoinCounterPiece::add(scene, canvas, wallet).object().transform().setLocalScale(0.7f);
    // The prize badge comes down right of the banner, beside the wallet its
    // coins fly into.
    maze.coinObject = MinigamePopupPiece::coinBadge(scene, canvas, maze.coinsToAward, 470);
    maze.cheerText = MinigamePopupPiece::cheerLine(scene, canvas, {0, 40});

    MinigamePopupPiece::Instructions help = MinigamePopupPiece::instructions(
        scene, canvas, "Roll the ball!", "Tilt to roll the ball to the flag.");
    SceneKit::uiObject(scene, help.board, "TiltPicture", {-165, 55}, {348, 248})
        .addComponent<engine::Image>("maze_instr_tilt")
        .setRaycastTarget(false);
    SceneKit::uiObject(scene, help.board, "KeysPicture", {225, 55}, {268, 192})
        .addComponent<engine::Image>("maze_instr_keys")
        .setRaycastTarget(false);
    Object& win = MinigamePopupPiece::win(scene, canvas, maze.coinsToAward);
    Object& over = MinigamePopupPiece::gameOver(scene, canvas);
    MinigamePopupPiece::wire(maze, help, win, over, back);
    // However the child holds the phone when pressing Go is level.
    const engine::Handle<MazeControllerScript> self = maze.handleAs<MazeControllerScript>();
    help.playButton.getComponent<engine::Button>()->onClick.bind([self] {
        if (MazeControllerScript* m = self.get()) m->Calibrate();
    });

    Object& offer = scene.create("RewardedVideo");
    auto& video = offer.addComponent<RewardedVideoScriptForMinigame>();
    maze.rewardedVideoObject = offer;
    RewardOfferPiece::add(scene, canvas, video);
    RateUsPiece::add(scene);
}

}  // namespace

void registerBallLabyrinthScene(engine::SceneRegistry& registry) {
    registry.add(std::string(SceneTable::name(SceneTable::kBallLabyrinth)), build);
}

}  // namespace tidy
