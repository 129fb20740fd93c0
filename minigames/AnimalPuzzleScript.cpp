/*
 * Runs a drag puzzle in which pieces are carried onto slots of the same name. SelectPuzzle() picks
 * one puzzle at random and fills puzzleToDrag with its pieces and puzzlePieces with its slots. A
 * touch picks up one piece, follows the pointer, and either starts PlacePiece() on a matching slot
 * or puts the piece back. Both lists shrink as pieces land, and an empty slot list wins the game.
 * The flag `stop` guards the sequence: while it is set no piece can be picked up.
 */
#include "minigames/AnimalPuzzleScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scenefile/FieldTable.h"
#include "minigames/MinigameDrag.h"
#include "shell/GameManager.h"

namespace tidy {

void AnimalPuzzleScript::setUpGame() {
    stop = true;
    SelectPuzzle();
}

// `puzzles` holds the parents of the pieces and `puzzleObject` the parents of the slots; one index
// chooses from both and from the outlines, so the lists must run in parallel.
void AnimalPuzzleScript::SelectPuzzle() {
    puzzleToDrag.clear();
    puzzlePieces.clear();
    const int count = static_cast<int>(puzzleObject.size());
    if (count == 0 || puzzles.size() != puzzleObject.size() ||
        puzzleOutline.size() != puzzleObject.size()) {
        engine::Log::error("Animal puzzle: the pieces, slots and outlines lists differ in length");
        // Too few outlines are tolerated, since the sprite is set only when the index fits. Too
        // few piece groups are not, because `puzzles` is indexed without a further check.
        if (count == 0 || puzzles.size() < puzzleObject.size()) return;
    }
    const auto a = static_cast<std::size_t>(engine::Platform::current().random().range(0, count));
    engine::Object* pieces = puzzles[a].get();
    engine::Object* slots = puzzleObject[a].get();
    if (pieces) pieces->setActive(true);
    if (engine::Object* outline = puzzleOutlineObject.get()) {
        auto* sprite = outline->getComponent<engine::SpriteRenderer>();
        if (sprite && a < puzzleOutline.size()) sprite->setSprite(puzzleOutline[a]);
    }
    if (pieces) {
        for (engine::Object* piece : pieces->children()) puzzleToDrag.emplace_back(*piece);
    }
    if (slots) {
        for (engine::Object* slot : slots->children()) puzzlePieces.emplace_back(*slot);
    }
}

// Nothing is dispatched while the game is paused, so a piece in hand stays selected until play
// goes on.
void AnimalPuzzleScript::update() {
    if (!paused()) MinigameDrag::dispatch(*this);
}

void AnimalPuzzleScript::OnTouchBegin() {
    location = MinigameDrag::pointerWorld();
    if (stop) return;
    // A press on a button is the button's, even over a piece.
    if (engine::UIEventSystem::isPointerOverUI()) return;
    engine::Object* piece = nullptr;
    // The first piece in list order that is active and under the pointer wins, even where several
    // overlap.
    for (const auto& h : puzzleToDrag) {
        engine::Object* p = h.get();
        if (p && p->activeInHierarchy() && MinigameDrag::holds(*p, location)) {
            piece = p;
            break;
        }
    }
    if (!piece) return;

    // Blocks a second pick-up until this piece has been put back or has landed.
    stop = true;
    selectedItem = *piece;
    piece->setParent(&object(), true);
    piece->transform().setLocalScale(1.0f);
    // Picking up also stills its idle wobble, which would tug it about under the finger.
    MinigameDrag::pickUp(*piece, location, offset, previousPosition);
    // Lights up the places this piece could go; OnTouchEnded() turns them off again if it is
    // dropped elsewhere.
    showPlace(*piece, true);
    if (auto* own = piece->getComponent<engine::SpriteRenderer>()) {
        own->setMaskInteraction(engine::MaskInteraction::None);
    }
    // Only a real move tests the slots: a piece held still never snaps.
    lastPosition = previousPosition;
}

void AnimalPuzzleScript::OnTouchMoved() {
    engine::Object* piece = selectedItem.get();
    if (!piece) return;
    MinigameDrag::follow(*piece, offset, location);
    const engine::Vec3 now = piece->transform().position();
    // Compares with the position at the previous call: if the piece is exactly where it was, the
    // distance is 0 and the slots are skipped, even if one is touched.
    if (engine::Vec3::distance(now, lastPosition) != 0 && inPuzzle(*piece)) {
        for (const auto& h : puzzlePieces) {
            engine::Object* slot = h.get();
            // Names tie pieces to slots, so when several slots share a name, any of them accepts
            // the piece.
            if (slot && slot->name() == piece->name() && MinigameDrag::touching(*slot, *piece)) {
                place(*piece, *slot);
                return;
            }
        }
    }
    lastPosition = now;
}

// Clearing the selection makes later move and end events return early, so lifting the finger
// during the hop does not send the piece back.
void AnimalPuzzleScript::place(engine::Object& piece, engine::Object& slot) {
    // `stop` stays set: no other piece can be taken while this one hops in.
    selectedItem.reset();
    startRoutine("PlacePiece", PlacePiece(piece, slot));
}

// Takes handles by value because the routine is suspended across the hop: either object may be
// gone when it resumes, and get() then gives null.
engine::Routine AnimalPuzzleScript::PlacePiece(engine::Handle<engine::Object> piece,
                                               engine::Handle<engine::Object> slot) {
    if (engine::Object* p = piece.get()) {
        const engine::Object* s = slot.get();
        // Without a slot the piece hops on the spot.
        const engine::Vec3 to = s ? s->transform().position() : p->transform().position();
        // Not awaited, so the piece turns upright while the jump below is running.
        engine::Tweens::rotate(*p, 0, GameManager::gameSpeed);
        co_await engine::Tweens::jump(*p, {to.x, to.y, 0}, kJumpHeight, 1, GameManager::gameSpeed);
    }
    // Has to come before the test below, as it takes the filled slot off the list; with one slot
    // left, the list is then empty and the game is won.
    landed(piece, slot);
    if (!puzzlePieces.empty()) {
        // The back button keeps touches off for good.
        if (!backButtonPressed) stop = false;
        co_return;
    }
    // `stop` is left set on this path, so no touch can start during the delay before the win.
    co_await engine::waitSeconds(kWinDelay);
    GoalReached();
}

void AnimalPuzzleScript::landed(const engine::Handle<engine::Object>& pieceHandle,
                                const engine::Handle<engine::Object>& slotHandle) {
    if (engine::Object* slot = slotHandle.get()) {
        if (engine::ParticleSystem* ps = correctPS.get()) ps->playAt(slot->transform().position());
        // The slot's own sprite now stands in for the piece, which is hidden below. Full white
        // replaces the tint that showPlace() may have left on it.
        if (auto* look = slot->getComponent<engine::SpriteRenderer>()) {
            look->setEnabled(true);
            look->setColor(engine::Color(1, 1, 1, 1));
        }
        // A filled slot must leave the list, or it could accept another piece of the same name and
        // the list would never run empty.
        MinigameDrag::remove(puzzlePieces, *slot);
    }
    playEffect(correctSound);
    if (engine::Object* piece = pieceHandle.get()) {
        piece->setActive(false);
        MinigameDrag::remove(puzzleToDrag, *piece);
    }
}

void AnimalPuzzleScript::OnTouchEnded() {
    engine::Object* piece = selectedItem.get();
    // Nothing is selected after a successful placement or a press that hit no piece, so there is
    // nothing to put back.
    if (!piece) return;
    MinigameDrag::putBack(*piece, previousPosition);
    showPlace(*piece, false);
    selectedItem.reset();
    if (!backButtonPressed) stop = false;
}

void AnimalPuzzleScript::TaskComplete() {
    celebrate(endSound, endPS.get());
}

void AnimalPuzzleScript::showPlace(const engine::Object& piece, bool on) {
    // A hint colour with zero alpha switches the hints off, and the slots' sprites are then left
    // as they are.
    if (placeHint.a <= 0) return;
    for (const auto& h : puzzlePieces) {
        engine::Object* slot = h.get();
        if (!slot || slot->name() != piece.name()) continue;
        if (auto* look = slot->getComponent<engine::SpriteRenderer>()) {
            look->setColor(placeHint);
            look->setEnabled(on);
        }
    }
}

bool AnimalPuzzleScript::inPuzzle(const engine::Object& piece) const {
    // Compares addresses rather than names, since pieces may share one; a handle whose object is
    // gone gives null and never matches.
    return std::any_of(puzzleToDrag.begin(), puzzleToDrag.end(),
                       [&piece](const auto& h) { return h.get() == &piece; });
}

// Each string is the name the field table knows a member by, so renaming the member alone leaves
// that name unchanged.
void AnimalPuzzleScript::declareFields(engine::FieldTable<AnimalPuzzleScript>& t) {
    declareMinigameFields(t);
    t.field("puzzles", &AnimalPuzzleScript::puzzles)
        .field("puzzleObject", &AnimalPuzzleScript::puzzleObject)
        .sprites("puzzleOutline", &AnimalPuzzleScript::puzzleOutline)
        .field("puzzleOutlineObject", &AnimalPuzzleScript::puzzleOutlineObject)
        .field("correctSound", &AnimalPuzzleScript::correctSound)
        .field("correctPS", &AnimalPuzzleScript::correctPS)
        .field("endSound", &AnimalPuzzleScript::endSound)
        .field("endPS", &AnimalPuzzleScript::endPS)
        .field("placeHint", &AnimalPuzzleScript::placeHint);
}

}  // namespace tidy
