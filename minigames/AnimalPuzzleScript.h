#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/ParticleSystem.h"
#include "minigames/MinigameController.h"

namespace tidy {

// The animal jigsaw: one animal is picked at random, its outline shows, and
// the child drags the scattered pieces onto it. A piece that touches its own
// place while dragged lets go of the finger and hops in; anywhere else it
// goes back where it was picked up. The last piece in starts the cheer.
//
// A piece fits the slot of the same name. Pieces and slots carry a collider
// (its box is where a piece is picked up and what touches the slot); a
// slot's sprite stays hidden until its piece arrives.
class AnimalPuzzleScript : public MinigameController {
public:
    // The fields a scene file may set.
    static void declareFields(engine::FieldTable<AnimalPuzzleScript>& t);

    static constexpr std::string_view kSceneName = "11. Animal Puzzle Scene";
    static constexpr float kJumpHeight = 0.7f;
    // From the last piece landing to the cheer.
    static constexpr float kWinDelay = 0.5f;

    // One entry per animal, indexed alike: its pieces group (inactive until
    // chosen), its slots group and its outline sprite.
    std::vector<engine::Handle<engine::Object>> puzzles;
    std::vector<engine::Handle<engine::Object>> puzzleObject;
    std::vector<std::string> puzzleOutline;
    engine::Handle<engine::Object> puzzleOutlineObject;
    engine::AudioClip correctSound;
    engine::Handle<engine::ParticleSystem> correctPS;
    engine::AudioClip endSound;
    engine::Handle<engine::ParticleSystem> endPS;
    // While its piece is held, a slot shows the piece's shape in this tint,
    // so that the place glows under the child's eyes; clear shows nothing.
    engine::Color placeHint{0, 0, 0, 0};

    std::vector<engine::Handle<engine::Object>> puzzleToDrag;
    std::vector<engine::Handle<engine::Object>> puzzlePieces;
    engine::Handle<engine::Object> selectedItem;
    engine::Vec3 offset;
    engine::Vec3 previousPosition;
    engine::Vec3 lastPosition;
    engine::Vec3 location;
    bool stop = false;

    void SelectPuzzle();
    void OnTouchBegin();
    void OnTouchMoved();
    void OnTouchEnded();
    void TaskComplete() override;

protected:
    void setUpGame() override;
    void playStarted() override { stop = false; }
    void backPressed() override { stop = true; }
    std::string_view ownSceneName() const override { return kSceneName; }
    void update() override;

private:
    void place(engine::Object& piece, engine::Object& slot);
    // The piece turns upright and hops into its slot, which shows it from
    // then on; after the last one, the win.
    engine::Routine PlacePiece(engine::Handle<engine::Object> piece,
                               engine::Handle<engine::Object> slot);
    void landed(const engine::Handle<engine::Object>& piece,
                const engine::Handle<engine::Object>& slot);
    bool inPuzzle(const engine::Object& piece) const;
    void showPlace(const engine::Object& piece, bool on);
};

}  // namespace tidy
