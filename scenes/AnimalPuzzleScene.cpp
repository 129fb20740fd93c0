/*
 * Lays out the animal puzzle from a table of cut pieces. The build function puts the puzzle script
 * on the camera, makes one outline shared by the animals, and then runs through the table, giving
 * each animal a group of pieces and a group of slots. The script receives these groups and the
 * outline names in parallel lists, so an index must mean the same animal in each of them. Sounds,
 * effects and the instruction popup are attached last.
 */
#include "scenes/AnimalPuzzleScene.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/physics/BoxCollider2D.h"
#include "minigames/AnimalPuzzleScript.h"
#include "scenes/DragMinigameKit.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The middle of the tray the animal's shape lies in.
constexpr Vec3 kBoard{0, -1.0f, 0};
// A piece touches its place once it covers the place's middle part.
constexpr float kSlotShare = 0.4f;

// Neighbouring pictures overlap where the cut interlocks: the lion's top left part reaches x =
// -1.10 + 3.51 / 2 = 0.655, while its top right part starts at 1.42 - 2.89 / 2 = -0.025.
struct Piece {
    Vec2 centre;  // from the board's middle, as cut
    Vec2 size;    // of its picture
    Vec3 rest;    // where it waits to be picked up
    float turn;
};
struct Animal {
    const char* name;
    const char* title;  // as its pieces are named
    // In the order of kParts, since one index picks the piece, its part name and the number at the
    // end of its picture's name.
    Piece pieces[4];
};
// A piece and its slot share a name, which says whose and which part it is.
constexpr const char* kParts[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};

// Two pieces a side, each across the tray from its place.
constexpr float kColumn = 6.2f;
// Resting places are used as scene positions just as they stand, whereas a piece's centre has
// kBoard added to it first.
constexpr float kTop = 1.0f;
constexpr float kBottom = -3.0f;
// A new animal needs four pictures numbered 0 to 3 and an outline, all named from its first
// string: "owl" leads to "puz_owl_0" and "puz_owl_outline".
constexpr Animal kAnimals[] = {
    {"lion",
     "Lion",
     {{{-1.10f, 1.13f}, {3.51f, 3.76f}, {kColumn, kBottom, 0}, -5},
      {{1.42f, 1.44f}, {2.89f, 3.14f}, {-kColumn, kBottom, 0}, 7},
      {{-1.46f, -1.54f}, {2.97f, 2.94f}, {kColumn, kTop, 0}, 5},
      {{1.15f, -1.23f}, {3.59f, 3.56f}, {-kColumn, kTop, 0}, -6}}},
    {"owl",
     "Owl",
     {{{-0.90f, 0.97f}, {3.09f, 3.84f}, {kColumn, kTop, 0}, -6},
      {{1.21f, 1.28f}, {2.47f, 3.22f}, {-kColumn, kTop, 0}, 6},
      {{-1.23f, -1.74f}, {2.52f, 2.94f}, {kColumn, kBottom, 0}, 7},
      {{0.92f, -1.43f}, {3.14f, 3.56f}, {-kColumn, kBottom, 0}, -5}}},
    {"frog",
     "Frog",
     {{{-1.02f, 1.07f}, {3.34f, 3.44f}, {kColumn, kBottom, 0}, 6},
      {{1.33f, 1.38f}, {2.72f, 2.82f}, {-kColumn, kBottom, 0}, -7},
      {{-1.45f, -1.49f}, {2.96f, 3.04f}, {kColumn, kTop, 0}, -5},
      {{1.14f, -1.18f}, {3.58f, 3.66f}, {-kColumn, kTop, 0}, 5}}},
};

Object& sprite(engine::Scene& scene, std::string name, const std::string& art, Vec3 at, int order,
               Object* parent = nullptr) {
    Object& o = scene.create(std::move(name), parent);
    o.transform().setPosition(at);
    o.addComponent<engine::SpriteRenderer>(art).setSortingOrder(order);
    return o;
}

// Makes both groups for one animal and appends them to the puzzle. For the lion's first part the
// slot lands at (-1.10, -1.0 + 1.13) = (-1.10, 0.13), with a collider of 3.51 * 0.4 by 3.76 * 0.4,
// about 1.40 by 1.50.
void animal(engine::Scene& scene, AnimalPuzzleScript& puzzle, const Animal& a, int index) {
    Object& pieces = scene.create("Pieces" + std::to_string(index));
    Object& slots = scene.create("Slots" + std::to_string(index));
    for (int n = 0; n < 4; ++n) {
        const Piece& p = a.pieces[n];
        const std::string art = std::string("puz_") + a.name + "_" + std::to_string(n);
        const std::string name = std::string(a.title) + kParts[n];
        const Vec3 place{kBoard.x + p.centre.x, kBoard.y + p.centre.y, 0};

        Object& slot = sprite(scene, name, art, place, 5, &slots);
        // Only the picture is switched off; the slot's collider stays on. Order 5 places the
        // picture over the outline at 0 and under the pieces.
        slot.getComponent<engine::SpriteRenderer>()->setEnabled(false);
        slot.addComponent<engine::BoxCollider2D>(p.size * kSlotShare);

        // Orders 10 to 13 differ within an animal, so overlapping pieces have a definite front
        // one.
        Object& piece = sprite(scene, name, art, p.rest, 10 + n, &pieces);
        piece.transform().setRotation(p.turn);
        piece.addComponent<engine::BoxCollider2D>(p.size);
        // The second argument runs from 0.6 to 0.9 over the four pieces, which keeps them from
        // wobbling in step.
        piece.addComponent<engine::Animator>().addState(
            "Hint", engine::AnimationClip::wobble(2.0f, 0.6f + 0.1f * static_cast<float>(n)));
    }
    // Every animal's pieces start switched off, the first one's included. The slots group stays
    // active, as its pictures are already hidden one by one.
    pieces.setActive(false);
    // These three lists grow together, once per call; adding to one alone would pair an animal
    // with another's slots or outline.
    puzzle.puzzles.emplace_back(pieces);
    puzzle.puzzleObject.emplace_back(slots);
    puzzle.puzzleOutline.push_back(std::string("puz_") + a.name + "_outline");
}

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& puzzle = kit.camera.addComponent<AnimalPuzzleScript>();
    puzzle.coinsToAward = AnimalPuzzleTuning::kCoinsToAward;
    puzzle.cheerTextToShow = {"Well done!", "Super!", "Hooray!", "What a picture!", "You did it!"};

    sprite(scene, "Background", "puz_bg", {0, 0, 0}, -100);
    // Starts with the outline of the first animal in the table, so reordering kAnimals means
    // changing this name too.
    Object& outline = sprite(scene, "PuzzleOutline", "puz_lion_outline", kBoard, 0);
    puzzle.puzzleOutlineObject = outline;
    int index = 0;
    for (const Animal& a : kAnimals) animal(scene, puzzle, a, index++);

    // The held piece's place shows as its shadow.
    puzzle.placeHint = engine::Color::hex(0x9D84BE, 0.45f);
    puzzle.correctSound = engine::AudioClip::named("correctSound");
    puzzle.correctPS = StoryPieces::sparkle(scene, "CorrectPS");
    puzzle.endSound = engine::AudioClip::named("endSound");
    puzzle.endPS = StoryPieces::confetti(scene, {0, -1.0f, 0});

    // Comes after the puzzle's own fields are filled, and returns the board that the two pictures
    // below hang on.
    MinigamePopupPiece::Instructions help = DragMinigameKit::add(
        scene, kit, puzzle, "Animal puzzle!", "Drag each piece to its place.", "minigameMusic");
    SceneKit::uiObject(scene, help.board, "PuzzlePicture", {0, 60}, {440, 250})
        .addComponent<engine::Image>("puz_instr_drag")
        .setRaycastTarget(false);
    // The hand carries the piece along the arrow, over and over.
    Object& hand = SceneKit::uiObject(scene, help.board, "PuzzleHand", {-100, 10}, {96, 120});
    hand.addComponent<engine::Image>("ui_hand_hint").setRaycastTarget(false);
    hand.addComponent<engine::Animator>().addState("Hint", engine::AnimationClip::bob(12, 1.2f));
}

}  // namespace

void registerAnimalPuzzleScene(engine::SceneRegistry& registry) {
    // Passes the function itself, so registering creates no objects.
    registry.add(std::string(SceneTable::name(SceneTable::kAnimalPuzzle)), build);
}

}  // namespace tidy
