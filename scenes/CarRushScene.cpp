/*
 * Builds the portrait driving game around one controller on the camera. Three helpers make the
 * road, the player's car and the traffic, and each stores its objects and tuning numbers in the
 * controller as it goes. The build function then adds sounds, the top row, the countdown and the
 * popups, which come from pieces shared with landscape scenes and are resized here to suit the
 * tall screen. Wiring the popups to the controller has to wait until all of them exist.
 */
#include "scenes/CarRushScene.h"

#include <string>

#include "economy/CoinCollectionSystem.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "minigames/CarCollisionScript.h"
#include "minigames/CarControllerScript.h"
#include "minigames/DestroyCarScript.h"
#include "minigames/MoveOtherCars.h"
#include "presentation/BGMoveScript.h"
#include "scenes/ButtonPiece.h"
#include "scenes/CoinCounterPiece.h"
#include "scenes/MinigamePopupPiece.h"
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

using T = CarRushTuning;
// The portrait screen, in canvas px.
constexpr Vec2 kScreen{720, 1280};
// Above the top edge (5.12) by more than half a car, below the bottom alike.
constexpr float kSpawnY = 6.4f;
// Lies between the spawn height and the move point, so a car heading from 6.4 down to -8 meets the
// barrier on its way.
constexpr float kBarrierY = -6.6f;
constexpr float kMovePointY = -8.0f;
// Shared by the player's car and the traffic. Half its height is 0.85, so a car waiting at 6.4 has
// its lower edge at 5.55, still above the screen's top at 5.12.
constexpr Vec2 kCarBox{0.9f, 1.7f};
constexpr Vec3 kPlayerStart{0, -3.3f, 0};

// Every name must begin with the 12 characters "car_traffic_", because traffic cuts off exactly
// that many to name the object.
const char* const kTraffic[] = {"car_traffic_sky", "car_traffic_mint", "car_traffic_yellow",
                                "car_traffic_lilac"};

void road(engine::Scene& scene, CarControllerScript& game) {
    Object& r = StoryPieces::sprite(scene, "Road", "car_road", {0, 0, 0}, -100);
    r.addComponent<BGMoveScript>().scrollSpeed = T::kScrollSpeed;
    game.bg = r;
}

// The body and collider sit on the parent and the picture on a child, so the picture can be moved
// or turned without shifting the collision box.
void playerCar(engine::Scene& scene, CarControllerScript& game) {
    Object& car = scene.create("PlayerCar");
    car.transform().setPosition(kPlayerStart);
    auto& body = car.addComponent<engine::Rigidbody2D>();
    // The road is seen from above, so gravity would drag the car down the screen.
    body.setGravityScale(0);
    // Keeps a knock from another car from spinning this one.
    body.setFixedRotation(true);
    car.addComponent<engine::BoxCollider2D>(kCarBox);
    StoryPieces::sprite(scene, "visual", "car_player", {0, 0, 0}, 10, &car);
    // Only looping and volume are set here. The clip is not, and build gives carSound to the
    // controller instead.
    auto& hum = car.addComponent<engine::AudioSource>();
    hum.setLoop(true);
    hum.setVolume(0.6f);
    car.addComponent<CarCollisionScript>();
    game.mainCar = car;
    game.moveSpeed = T::kMoveSpeed;
    // The same distance places the outer spawn points, so the player can line up with the middle
    // of either outer lane but go no further.
    game.minX = -T::kLaneX;
    game.maxX = T::kLaneX;
}

// Prepares one inactive car per picture and three spawn points, then hands both lists to the
// controller with the speed and delay limits.
void traffic(engine::Scene& scene, CarControllerScript& game) {
    // Made before the cars, since each of them is given it as its destination.
    Object& end = scene.create("MovePoint");
    end.transform().setPosition({0, kMovePointY, 0});
    for (const char* art : kTraffic) {
        // Moves the pointer past the shared prefix: "car_traffic_mint" leaves "mint", and the
        // object becomes "Traffic_mint". A name shorter than 12 characters would make this read
        // beyond its end.
        Object& car = scene.create(std::string("Traffic_") + (art + 12));
        car.setTag(std::string(CarControllerScript::kCarTag));
        car.transform().setPosition({0, kSpawnY, 0});
        // A kinematic body is not moved by gravity or by collisions, so these cars need none of
        // the gravity and rotation settings the player's car has.
        car.addComponent<engine::Rigidbody2D>(engine::Rigidbody2D::BodyType::Kinematic);
        car.addComponent<engine::BoxCollider2D>(kCarBox);
        car.addComponent<MoveOtherCars>().movePoint = end;
        StoryPieces::sprite(scene, "visual", art, {0, 0, 0}, 8, &car);
        // Switched off once fully put together, so it does not drive off from x = 0 as soon as the
        // scene opens.
        car.setActive(false);
        game.otherCars.emplace_back(car);
    }
    // Lanes -1, 0 and 1 become SpawnPoint0 to SpawnPoint2, at x = -kLaneX, 0 and kLaneX from left
    // to right.
    for (int lane = -1; lane <= 1; ++lane) {
        Object& p = scene.create("SpawnPoint" + std::to_string(lane + 1));
        p.transform().setPosition({lane * T::kLaneX, kSpawnY, 0});
        game.instantiatePoint.emplace_back(p);
    }
    game.carSpeed = T::kCarSpeed;
    game.minDelay = T::kMinDelay;
    game.maxDelay = T::kMaxDelay;

    Object& barrier = scene.create("Barrier");
    barrier.transform().setPosition({0, kBarrierY, 0});
    // As a trigger it notices a car's arrival without blocking it.
    barrier.addComponent<engine::BoxCollider2D>(Vec2{8, 0.6f}).setTrigger(true);
    barrier.addComponent<DestroyCarScript>();
}

// The countdown: a cream pill with the stopwatch (child 0) and the digits
// (child 1, which the controller writes).
Object& countdown(engine::Scene& scene, Object& canvas, Vec2 at) {
    Object& pill = SceneKit::uiObject(scene, canvas, "Timer", at, {250, 84});
    // Top and bottom a pixel short of half the frame, so the pill taller than
    // the frame has a middle row to stretch.
    engine::Sprite("mg_timer_frame").setBorders(32, 31, 32, 31);
    auto& back = pill.addComponent<engine::Image>("mg_timer_frame");
    // The borders set above only count in this mode; otherwise the whole frame would stretch and
    // its round ends with it.
    back.setDrawMode(engine::DrawMode::Sliced);
    back.setRaycastTarget(false);
    // Creation order fixes the child indices, so anything new in the pill belongs after the
    // digits.
    SceneKit::uiObject(scene, pill, "Clock", {-112, 6}, {79, 90})
        .addComponent<engine::Image>("mg_timer_clock")
        .setRaycastTarget(false);
    SceneKit::label(SceneKit::uiObject(scene, pill, "Digits", {22, 2}, {190, 70}), "01:00", 50);
    return pill;
}

Object& startCaption(engine::Scene& scene, Object& canvas) {
    Object& caption = SceneKit::uiObject(scene, canvas, "StartText", {0, 60}, {660, 130});
    auto& words = caption.addComponent<engine::Text>("Tap to drive!", 88);
    words.setColor(engine::Color::hex(0xFFF6E3));
    words.setOutline(6, SceneKit::kPlum);
    // Lets a tap on the words through to whatever lies beneath.
    words.setRaycastTarget(false);
    caption.addComponent<engine::Animator>().addState("Hint",
                                                      engine::AnimationClip::pulse(0.06f, 1.2f));
    return caption;
}

// The popups are laid out for the landscape canvas; in portrait the whole
// screen is veiled and a panel's contents shrink by `fit`, so that the panel
// at the scale the controller grows it to stays inside the screen's width.
void fitPortrait(Object& popup, float fit) {
    // Relies on the popup's child order: the veil at 0 and the panel at 1. A square of 1280 covers
    // the 720 by 1280 screen with room to spare at the sides.
    popup.getComponent<engine::UIRect>()->setSize({1280, 1280});
    popup.child(0)->getComponent<engine::UIRect>()->setSize({1280, 1280});
    Object& panel = *popup.child(1);
    // The scale goes on the panel's children because the controller animates the panel's own. With
    // a fit of 0.7, an item at (100, -50) and scale 1 moves to (70, -35) at scale 0.7. Values are
    // multiplied in place, so a second call would shrink them again, to 0.49.
    for (int i = 0; i < panel.childCount(); ++i) {
        engine::Transform& t = panel.child(i)->transform();
        const Vec3 p = t.localPosition();
        const Vec3 s = t.localScale();
        t.setLocalPosition({p.x * fit, p.y * fit, 0});
        t.setLocalScale(Vec3{s.x * fit, s.y * fit, s.z});
    }
}

// Rearranges the shared instructions popup instead of shrinking it as fitPortrait does: the board
// itself becomes tall and its parts are placed anew.
MinigamePopupPiece::Instructions instructions(engine::Scene& scene, Object& canvas,
                                              CarControllerScript& game) {
    MinigamePopupPiece::Instructions help = MinigamePopupPiece::instructions(
        scene, canvas, "Let's drive!", "Tilt to steer past the cars.");
    help.popup.getComponent<engine::UIRect>()->setSize({1280, 1280});
    help.popup.child(0)->getComponent<engine::UIRect>()->setSize({1280, 1280});
    // A tall board for the tall screen: title, the tablet, the keys, the
    // words and Go, top to bottom.
    Object& board = help.board;
    board.transform().setLocalPosition({0, -40, 0});
    // With its centre at -40 and a height of 880, the board spans -480 to 400, inside the screen's
    // -640 to 640, and its 640 width leaves 40 px on either side.
    board.getComponent<engine::UIRect>()->setSize({640, 880});
    // Child 0 is the title and child 1 the words. The board's top edge is at 440 from its middle,
    // so the title at 442 straddles it.
    board.child(0)->transform().setLocalPosition({0, 442, 0});
    Object& words = *board.child(1);
    words.transform().setLocalPosition({0, -170, 0});
    words.getComponent<engine::UIRect>()->setSize({560, 110});
    help.playButton.transform().setLocalPosition({0, -330, 0});

    Object& tilt = SceneKit::uiObject(scene, board, "TiltPicture", {0, 200}, {300, 330});
    tilt.addComponent<engine::Image>("car_instr_tilt").setRaycastTarget(false);
    // Rocks like a tablet being tipped, while the popup shows.
    auto& rock = tilt.addComponent<engine::Animator>();
    rock.addState("Tip", engine::AnimationClip::wobble(8, 0.6f));
    // Starts at rest, and the picture is passed to the controller just below.
    rock.setEnabled(false);
    game.deviceImage = tilt;
    // The desktop build names its keys too.
    SceneKit::uiObject(scene, board, "KeysPicture", {0, -20}, {268, 130})
        .addComponent<engine::Image>("car_instr_keys")
        .setRaycastTarget(false);
    return help;
}

// The controller comes first because the helpers write into it, and the popups come late because
// they read from it.
void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& game = kit.camera.addComponent<CarControllerScript>();
    Object& canvas = kit.canvas;

    road(scene, game);
    playerCar(scene, game);
    traffic(scene, game);

    game.timerSpeed = 1.0f;
    game.minMinute = T::kMinMinute;
    game.maxMinute = T::kMaxMinute;
    game.gameStartSound = engine::AudioClip::named("gameStartSound");
    game.carSound = engine::AudioClip::named("carSound");
    game.crashSound = engine::AudioClip::named("crashSound");
    game.timerSound = engine::AudioClip::named("timerSound");
    game.completeSound = engine::AudioClip::named("completeSound");
    game.completePS = StoryPieces::confetti(scene, {0, 1.0f, 0});
    // Must be set before the badge and the win popup are made, as both are given this amount.
    game.coinsToAward = T::kCoinsToAward;

    Object& music = scene.create("MinigameMusic");
    music.setTag("minigameMusic");
    auto& tune = music.addComponent<engine::AudioSource>();
    tune.setClip(engine::AudioClip::named("carRushMusic"));
    tune.setLoop(true);
    tune.setVolume(0.7f);
    game.backgroundMusic = tune;

    // Along the top: back and settings in the corners, where a banner in
    // the middle leaves them be; the countdown and the wallet below.
    Object& back = ButtonPiece::add(scene, canvas, "BackButton", {-280, 565},
                                    ButtonPiece::Shape::Round, "sky", "ui_icon_back");
    // Joins the button list of the same HUD that the settings panel is handed below.
    kit.hud.buttons.emplace_back(back);
    SettingsPanelPiece::Options settings;
    settings.buttonPosition = {280, 565};
    settings.isMainScene = false;
    settings.isMinigameScene = true;
    settings.hud = &kit.hud;
    SettingsPanelPiece::add(scene, canvas, settings);
    game.timer = countdown(scene, canvas, {-150, 455});
    CoinCounterPiece::Options wallet;
    wallet.position = {185, 455};
    CoinCounterPiece::add(scene, canvas, wallet).object().transform().setLocalScale(0.7f);
    // The payout badge comes down between back and settings, clear of both.
    game.coinObject = MinigamePopupPiece::coinBadge(scene, canvas, game.coinsToAward, 0);
    // Replaces the position the shared piece chose. The height works out as 1280 / 2 + 80 = 720,
    // which is 80 px above the top edge, so the badge waits out of sight.
    game.coinObject.get()->transform().setLocalPosition({0, kScreen.y / 2 + 80, 0});
    game.startText = startCaption(scene, canvas);

    MinigamePopupPiece::Instructions help = instructions(scene, canvas, game);
    Object& win = MinigamePopupPiece::win(scene, canvas, game.coinsToAward);
    // Each popup has its own fit: the win panel's contents shrink to 0.7, the game over panel's
    // only to 0.85.
    fitPortrait(win, 0.7f);
    Object& over = MinigamePopupPiece::gameOver(scene, canvas);
    fitPortrait(over, 0.85f);
    // Needs the instructions, both end popups and the back button, so it follows them all.
    MinigamePopupPiece::wire(game, help, win, over, back);

    // This object carries the video script. The controller keeps the object, while the offer panel
    // is given the script itself.
    Object& offer = scene.create("RewardedVideo");
    auto& video = offer.addComponent<RewardedVideoScriptForMinigame>();
    game.rewardedVideoObject = offer;
    RewardOfferPiece::add(scene, canvas, video);
}

}  // namespace

void registerCarRushScene(engine::SceneRegistry& registry) {
    // So that a script can retune the drive (`set`), as in a scene file.
    engine::ComponentRegistry::global().add<CarControllerScript>("CarControllerScript");
    // Stores build under the scene table's name, to be run when the scene is wanted.
    registry.add(std::string(SceneTable::name(SceneTable::kCarRush)), build);
}

}  // namespace tidy
