#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/ParticleSystem.h"
#include "minigames/MinigameController.h"

namespace tidy {

// Dot to dot: one animal is picked at random and its numbered dots show.
// The child drags the pencil from dot to dot in order; each dot reached
// draws a line from the one before, and the figure closes on the first dot.
// Then the pencil hops home and slides off, and the cheer begins.
//
// Only the next dot counts, so touching dots out of order draws nothing; a
// pencil let go goes home and the drawing waits for it where it stopped.
class DotConnectScript : public MinigameController {
public:
    // The fields a scene file may set.
    static void declareFields(engine::FieldTable<DotConnectScript>& t);

    static constexpr std::string_view kSceneName = "12. Dot To Dot Scene";
    static constexpr std::string_view kPencilName = "pencil";
    static constexpr float kJumpHeight = 0.7f;
    // Where the pencil slides off to once the figure is done.
    static constexpr float kLeaveX = -15.0f;

    // One entry per animal, indexed alike: its picture group (inactive until
    // chosen) and the group of its dots in drawing order.
    std::vector<engine::Handle<engine::Object>> animal;
    std::vector<engine::Handle<engine::Object>> animalDotObject;
    // The dots' numbers, one group per animal, shown with it. They are
    // words, so they sit on the canvas rather than in the picture.
    std::vector<engine::Handle<engine::Object>> animalNumbers;
    engine::Handle<engine::Object> pencil;
    engine::Handle<engine::Object> pencilCollider;
    engine::Handle<engine::Object> lineObject;
    // Rests on the dot to reach next, so that a child can tell which it is.
    engine::Handle<engine::Object> nextDotMarker;
    // A dot that has been reached takes this sprite.
    std::string reachedDotSprite;
    engine::AudioClip correctSound;
    engine::AudioClip endSound;
    engine::Handle<engine::ParticleSystem> endPS;

    std::vector<engine::Handle<engine::Object>> dots;
    engine::Handle<engine::Object> previousDot;
    bool connectDots = false;
    engine::Handle<engine::Object> selectedItem;
    engine::Vec3 offset;
    engine::Vec3 previousPosition;
    engine::Vec3 location;
    bool stop = false;

    void SelectAnimal();
    void OnTouchBegin();
    void OnTouchMoved();
    void OnTouchEnded();
    void TaskComplete() override;

protected:
    void setUpGame() override;
    void playStarted() override;
    void backPressed() override { stop = true; }
    bool locksHudAtWin() const override { return false; }
    std::string_view ownSceneName() const override { return kSceneName; }
    void update() override;

private:
    void reach(engine::Object& dot);
    void drawLine(engine::Vec3 from, engine::Vec3 to);
    void finish();
    // The pencil hops home and slides off, then the win.
    engine::Routine PencilLeaves();
    void markNextDot();
};

}  // namespace tidy
