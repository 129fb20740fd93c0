#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/Renderer2D.h"
#include "engine/media/ui/Text.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// What every story scene's controller shares: the girl's typed lines in the
// speech bubble, the continue button that starts the task, one finger
// picking, dragging and releasing things, the celebration and the next
// button that leaves through the fader. A scene's controller fills in its
// own opening, task start, pick, drop and release.
class StoryController : public engine::Component {
public:
    // The fields and methods every story scene's controller shares, for
    // the controllers' own declareFields.
    template <class T>
    static void declareStoryFields(engine::FieldTable<T>& t) {
        t.field("girl", &StoryController::girl)
            .field("characterText", &StoryController::characterText)
            .field("speechPop", &StoryController::speechPop)
            .field("speechText", &StoryController::speechText)
            .field("gameText", &StoryController::gameText)
            .field("continueButton", &StoryController::continueButton)
            .field("nextButton", &StoryController::nextButton)
            .field("completeSound", &StoryController::completeSound)
            .field("endSound", &StoryController::endSound)
            .field("completePS", &StoryController::completePS)
            .field("endPS", &StoryController::endPS);
        t.method("DonotShowPopUp", &StoryController::DonotShowPopUp)
            .method("NextButtonPressed", &StoryController::NextButtonPressed);
    }

    static constexpr float kTypeDelay = 0.05f;
    static constexpr float kLineGap = 0.5f;
    static constexpr float kLeaveWait = 0.8f;

    // Where a picture comes in the drawing: by layer, then order, then age.
    // The greater is drawn later, in front.
    static std::tuple<int, int, std::uint64_t> drawOrder(const engine::Renderer2D& r) {
        return {r.layerRank(), r.sortingOrder(), r.serial()};
    }

    engine::Handle<engine::Object> girl;
    engine::Handle<engine::Text> characterText;
    engine::Handle<engine::Object> speechPop;
    std::vector<std::string> speechText;
    std::string gameText;
    engine::Handle<engine::Object> continueButton;
    engine::Handle<engine::Object> nextButton;
    engine::AudioClip completeSound;
    engine::AudioClip endSound;
    engine::Handle<engine::ParticleSystem> completePS;
    engine::Handle<engine::ParticleSystem> endPS;

    engine::Handle<engine::Object> selectedItem;
    engine::Vec3 previousPosition;
    engine::Vec3 curScreenPoint;
    engine::Vec3 location;
    engine::Vec3 lastPosition;
    engine::Vec3 offset;
    std::int32_t index = 0;
    bool stop = true;

    // The bubble opens, the lines are typed one after another, and the
    // continue button comes.
    void ShowPopUp();
    engine::Routine Speak();
    // The lines still to say, from the next one, without the bubble.
    void NextText();
    engine::Routine TellLines();
    // Types `gameText` letter by letter.
    engine::Routine TypeText();
    // The continue button: the bubble closes and the task starts.
    void DonotShowPopUp();
    engine::Routine CloseBubble();
    void TaskComplete();
    engine::Routine FinishScene();
    void NextButtonPressed(std::int32_t sceneNumber);
    engine::Routine LeaveByNextButton(std::int32_t sceneNumber);
    engine::Routine GoToNextScene(std::int32_t number);

    void OnTouchBegin();
    void OnTouchMoved();
    void OnTouchEnded();

protected:
    void onSceneLoaded() override;
    void update() override;

    // The bubble's open scale.
    virtual engine::Vec3 popUpScale() const { return {0.65f, 0.65f, 1}; }
    // After the continue button's prologue: the scene's task begins.
    virtual void startTask() = 0;
    // A touch began at `location` while picking is allowed.
    virtual void pick() = 0;
    // Every drag step, before the held object follows the finger.
    virtual void dragging(engine::Object& /*held*/) {}
    // The held object moved since the last step; true when it was placed.
    virtual bool tryPlace(engine::Object& held) = 0;
    // The scene's part of a release short of the target, before the object
    // goes back to its layer and the selection is cleared.
    virtual void released(engine::Object& held) = 0;
    // Runs every frame after touch dispatch, paused or not.
    virtual void everyFrame() {}
    // Whether FinishScene plays the end fanfare.
    virtual bool celebratesAtEnd() const { return true; }

    // The opening that the girl walks in: locks the HUD, walks her to the
    // rug and opens the bubble when she arrives.
    void walkIn();
    engine::Routine WalkIn();

    // Takes a pick: selection, click sound, offset and the drag layer.
    void beginHold(engine::Object& item);
    engine::Vec3 pointerWorld() const;
    // The world box of the object's collider contains `location`.
    bool touches(const engine::Object& item) const;
    // Of `items`, the one a touch at `location` lands on: the one whose
    // picture is drawn in front there, or, beside every picture, the first
    // whose collider holds the touch (the boxes are a finger wider than the
    // pictures). nullptr when none does.
    engine::Object* touchedOf(const std::vector<engine::Handle<engine::Object>>& items) const;
    static bool overlaps(const engine::Object& a, const engine::Object& b);

    static void setHint(engine::Object* item, bool on);
    static void setLayer(engine::Object& item, std::string_view layer);
    static void setMask(engine::Object& item, engine::MaskInteraction mask);
    static void show(const engine::Handle<engine::Object>& item, bool on);
    static void playEffect(const engine::AudioClip& clip);
    static void playItemClick();
    static void playPlacement();
    static void playButtonClick();
    static void stopLoop();
    static void vibrateOnce();
    static void lockHud();
    static void unlockHud();
    static bool paused();
    static void remove(std::vector<engine::Handle<engine::Object>>& list, const engine::Object& o);
};

}  // namespace tidy
