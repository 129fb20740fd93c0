/*
 * Lays out the dot-to-dot game and fills in the DotConnectScript on the camera object that plays
 * it. A table of figures is turned into pictures, dot sprites with colliders and number labels,
 * which the script receives as lists sharing one index. The pencil, the drawn line, the next-dot
 * marker, sounds and effects follow. DragMinigameKit then adds the common buttons, wallet and
 * popups, and the scene puts its own example picture on the instruction board. Dots live in world
 * units but their numbers live on the canvas in pixels, so both are worked out from the same
 * point.
 */
#include "scenes/DotToDotScene.h"

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/LineRenderer.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/physics/BoxCollider2D.h"
#include "minigames/DotConnectScript.h"
#include "scenes/DragMinigameKit.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Screen pixels per world unit under the scene's camera at 720 px high.
constexpr float kPxPerUnit = 720.0f / (2 * SceneKit::kOrthographicSize);
// World position of the pencil's middle at the start; with kTip added, its point rests at (6.55,
// -3.10).
constexpr Vec3 kPencilHome{7.27f, -2.38f, 0};
// The pencil's point, from its middle.
constexpr Vec3 kTip{-0.72f, -0.72f, 0};
// Side of a dot's square collider in world units, the same for each figure whatever its scale.
constexpr float kDot = 0.7f;

// One drawing. The name picks the art, so "cat" needs a picture called dot_cat, and scale applies
// to both the picture and the dot offsets, which are written at scale 1.
struct Figure {
    const char* name;
    Vec3 centre;
    float scale;
    std::vector<Vec2> dots;  // in drawing order, from the figure's middle
};

// The order here sets the index used in object names and in the script's lists, so the fish is
// Animal0, Dots0 and Numbers0. The order of the dots sets their numbers: the first is 1.
const Figure kFigures[] = {
    {"fish",
     {-1.4f, -1.3f, 0},
     1.0f,
     {{-5.5f, 0},
      {-3.5f, 2.2f},
      {-1.2f, 2.9f},
      {0.6f, 3.5f},
      {1.6f, 2.4f},
      {3.2f, 1.0f},
      {5.2f, 2.8f},
      {4.4f, 0},
      {5.2f, -2.8f},
      {3.2f, -1.0f},
      {0, -2.8f},
      {-3.5f, -2.2f}}},
    {"cat",
     {-1.2f, -1.4f, 0},
     0.9f,
     {{0, -3.0f},
      {-2.8f, -2.2f},
      {-3.8f, 0},
      {-3.6f, 1.6f},
      {-3.2f, 4.2f},
      {-1.2f, 2.4f},
      {1.2f, 2.4f},
      {3.2f, 4.2f},
      {3.6f, 1.6f},
      {3.8f, 0},
      {2.8f, -2.2f}}},
    {"butterfly",
     {-1.2f, -1.15f, 0},
     0.95f,
     {{0, 1.2f},
      {3.0f, 3.6f},
      {4.8f, 1.6f},
      {1.0f, 0},
      {3.8f, -2.0f},
      {1.2f, -3.4f},
      {0, -2.2f},
      {-1.2f, -3.4f},
      {-3.8f, -2.0f},
      {-1.0f, 0},
      {-4.8f, 1.6f},
      {-3.0f, 3.6f}}},
};

// The position is a world position even when a parent is given, so a child is placed by where it
// should appear and not by its offset from the parent.
Object& sprite(engine::Scene& scene, std::string name, const std::string& art, Vec3 at, int order,
               Object* parent = nullptr) {
    Object& o = scene.create(std::move(name), parent);
    o.transform().setPosition(at);
    o.addComponent<engine::SpriteRenderer>(art).setSortingOrder(order);
    return o;
}

// Adds one figure to the script's three lists. They are filled together, so one index always means
// the same figure in each; an entry added to just one of them would pair pictures with the wrong
// dots.
void figure(engine::Scene& scene, Object& canvas, DotConnectScript& game, const Figure& f,
            int index) {
    Object& picture =
        sprite(scene, "Animal" + std::to_string(index), std::string("dot_") + f.name, f.centre, 1);
    picture.transform().setLocalScale(f.scale);
    // Starts without a parent so that the dots are built at full size; made directly under the
    // cat's picture, they and their colliders would shrink to 0.9.
    Object& group = scene.create("Dots" + std::to_string(index));
    Object& numbers =
        SceneKit::uiObject(scene, canvas, "Numbers" + std::to_string(index), {0, 0}, {1280, 720});
    for (std::size_t i = 0; i < f.dots.size(); ++i) {
        // Scales the offset and then moves it to the figure's centre. The cat's first dot, (0,
        // -3.0) at scale 0.9 round (-1.2, -1.4), comes to (-1.2, -4.1).
        const Vec3 at{f.centre.x + f.dots[i].x * f.scale, f.centre.y + f.dots[i].y * f.scale, 0};
        const std::string n = std::to_string(i + 1);
        Object& dot = sprite(scene, "Dot" + n, "dot_dot", at, 5, &group);
        dot.addComponent<engine::BoxCollider2D>(Vec2{kDot, kDot});
        // The label is placed by turning the dot's world position into canvas pixels, then raised
        // by one pixel. It is not a child of the dot, so moving a dot or picture later would leave
        // its number behind.
        SceneKit::label(SceneKit::uiObject(scene, numbers, "Number" + n,
                                           {at.x * kPxPerUnit, at.y * kPxPerUnit + 1}, {64, 48}),
                        n, 30);
    }
    // The dots stay where they are; the picture group keeps them with it.
    group.setParent(&picture, true);
    // Hides the dots as well, since their group is now a child of the picture. The numbers are on
    // the canvas and need a switch of their own.
    picture.setActive(false);
    numbers.setActive(false);
    game.animal.emplace_back(picture);
    game.animalDotObject.emplace_back(group);
    game.animalNumbers.emplace_back(numbers);
}

// Makes the pencil with two colliders: a wide box on its body and a small one on a child at its
// point, which the script gets separately as pencilCollider.
Object& pencil(engine::Scene& scene, DotConnectScript& game) {
    Object& p = scene.create(std::string(DotConnectScript::kPencilName));
    p.transform().setPosition(kPencilHome);
    p.addComponent<engine::BoxCollider2D>(Vec2{1.9f, 1.9f});
    // The picture wobbles on a child, so that the colliders hold still.
    sprite(scene, "visual", "dot_pencil", kPencilHome, 20, &p);
    Object& tip = scene.create("PencilTip", &p);
    // Set relative to the pencil, so the point follows wherever the pencil is moved.
    tip.transform().setLocalPosition(kTip);
    tip.addComponent<engine::BoxCollider2D>(Vec2{0.25f, 0.25f});
    auto& hint = p.addComponent<engine::Animator>();
    hint.addState("Hint", engine::AnimationClip::wobble(6.0f, 0.8f));
    // Off at the start, so the pencil lies still until the hint is enabled.
    hint.setEnabled(false);
    game.pencil = p;
    game.pencilCollider = tip;
    return p;
}

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& game = kit.camera.addComponent<DotConnectScript>();
    // Must be set before DragMinigameKit::add below, which reads it for the prize badge and the
    // win popup.
    game.coinsToAward = DotToDotTuning::kCoinsToAward;
    game.cheerTextToShow = {"Well done!", "Super!", "Hooray!", "Lovely drawing!", "You did it!"};

    sprite(scene, "Background", "dot_bg", {0, 0, 0}, -100);
    int index = 0;
    for (const Figure& f : kFigures) figure(scene, kit.canvas, game, f, index++);

    Object& line = scene.create("Line");
    auto& stroke = line.addComponent<engine::LineRenderer>();
    stroke.setWidth(0.16f);
    stroke.setColor(engine::Color::hex(0x4A2C40));
    stroke.setSortingOrder(3);
    line.setActive(false);
    game.lineObject = line;

    Object& marker = sprite(scene, "NextDot", "dot_next", {0, 0, 0}, 4);
    marker.addComponent<engine::Animator>().addState("Pulse",
                                                     engine::AnimationClip::pulse(0.12f, 1.4f));
    game.nextDotMarker = marker;
    game.reachedDotSprite = "dot_dot_done";
    pencil(scene, game);

    game.correctSound = engine::AudioClip::named("correctSound");
    game.completeSound = engine::AudioClip::named("completeSound");
    game.completePS = StoryPieces::sparkle(scene, "CompletePS");
    game.endSound = engine::AudioClip::named("endSound");
    game.endPS = StoryPieces::confetti(scene, {0, -1.0f, 0});

    // Comes after the figures, so that the popups are added to the canvas later than the number
    // labels and cover them.
    MinigamePopupPiece::Instructions help =
        DragMinigameKit::add(scene, kit, game, "Dot to dot!",
                             "Draw with the pencil from 1 to the end.", "minigameMusic");
    Object& picture = SceneKit::uiObject(scene, help.board, "DotPicture", {0, 60}, {440, 250});
    picture.addComponent<engine::Image>("dot_instr_line").setRaycastTarget(false);
    // The numbers on the picture's dots, as on the paper.
    const Vec2 numbered[] = {{60, 190}, {190, 70}, {330, 180}};
    for (int i = 0; i < 3; ++i) {
        // Turns pixels counted from the top left of the 440 by 250 picture, y down, into an offset
        // from its middle, y up: (60, 190) becomes (-160, -65). A new picture size means changing
        // 220 and 125 too.
        const Vec2 at{numbered[i].x - 220, 125 - numbered[i].y};
        SceneKit::label(
            SceneKit::uiObject(scene, picture, "Number" + std::to_string(i + 1), at, {56, 44}),
            std::to_string(i + 1), 30);
    }
}

}  // namespace

void registerDotToDotScene(engine::SceneRegistry& registry) {
    registry.add(std::string(SceneTable::name(SceneTable::kDotToDot)), build);
}

}  // namespace tidy
