#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/ParticleSystem.h"
#include "presentation/PhotoSettledHandler.h"
#include "story/StoryController.h"

namespace engine {
template <class T>
class FieldTable;
class ScrollView;
class Slider;
}  // namespace engine

namespace tidy {

// The dress-up at the end of the trip. After the girl has spoken, a list of
// categories slides in from the left; a category slides in its options on
// the right, and an option puts that look on the girl. Each list runs
// through all its entries by itself the first time it comes, and only then
// takes taps. Once every category has been opened the tick comes; it puts
// the lists away and brings the camera, and after the photo the home and
// replay buttons lead out of the story. Everything is a button: nothing is
// dragged.
//
// The lists are walked by position: a list object's child 0 is its scroll
// view and children 1 and 2 its two hint arrows; the scroll view's child 2
// is its scrollbar. The category view's child 0 is a viewport whose child 0
// holds the category buttons; the option view's child 0 holds one panel of
// option buttons per category. An option with exactly one child is lockable:
// that child is its lock (or video badge), whose name is the option's key
// in the store (1 bought, 0 locked).
class DressUpScript : public StoryController, public PhotoSettledHandler {
public:
    static constexpr float kCategorySlide = 400;
    static constexpr float kOptionSlide = 550;
    static constexpr float kScrollStep = 0.01f;
    static constexpr float kScrollWait = 0.01f;

    engine::Handle<engine::Object> defaultShoes;
    engine::Handle<engine::Object> face;
    engine::Handle<engine::Object> dress;
    engine::Handle<engine::Object> bag;
    engine::Handle<engine::Object> glasses;
    engine::Handle<engine::Object> shoes;
    engine::Handle<engine::Object> hat;
    engine::Handle<engine::Object> selectionScrollObject;
    engine::Handle<engine::Object> dressUpScrollObject;
    engine::AudioClip taskCompleteSound;
    engine::Handle<engine::ParticleSystem> taskCompletePS;
    engine::Handle<engine::Object> frame;
    engine::Handle<engine::Object> homeButton;
    engine::Handle<engine::Object> replayButton;
    engine::Handle<engine::Object> settingButton;
    engine::Handle<engine::Object> tickButton;
    engine::Handle<engine::Object> cameraButton;

    std::int32_t currentIndex = 0;
    bool firstTime = false;
    std::vector<engine::Handle<engine::Object>> dressUpContent;
    std::vector<bool> contentScrolled;
    std::vector<bool> allContentSelected;
    std::vector<engine::Handle<engine::Object>> content;
    std::vector<std::int32_t> previousIndex;
    std::vector<bool> itemSelected;

    void ContentPressed(std::int32_t index);
    void DressButtonPressed(std::int32_t index);
    void BagButtonPressed(std::int32_t index);
    void GlassesButtonPressed(std::int32_t index);
    void ShoesButtonPressed(std::int32_t index);
    void HatButtonPressed(std::int32_t index);
    void OnScrollValueChanged();
    void OnScrollValueChangedForOption();
    void TickButtonPressed();
    // Starts the closing: the frame goes and the home and replay buttons come.
    void GoToNextScene();
    using StoryController::GoToNextScene;
    void FinalButtonPressed(std::int32_t sceneNumber);
    void Check();

    engine::Routine StartNewScrolling();
    engine::Routine StartScrolling();
    engine::Routine NextScene();

    void photoSettled() override;

    // The scroll view, scrollbar and hint arrows of a list object.
    static engine::ScrollView* scrollViewOf(const engine::Object* list);
    static engine::Slider* scrollbarOf(const engine::Object* list);
    // The option panel of a category, or null.
    engine::Object* optionPanel(std::int32_t category) const;

    static void declareFields(engine::FieldTable<DressUpScript>& t);

protected:
    void start() override;
    void startTask() override;
    void pick() override {}
    bool tryPlace(engine::Object&) override { return false; }
    void released(engine::Object&) override {}

private:
    engine::Routine Opening();
    engine::Routine OpenCategory(std::int32_t oldIndex, std::int32_t index);
    engine::Routine ShowTick();
    engine::Routine PutListsAway();
    engine::Routine LeaveFor(std::int32_t sceneNumber);
    engine::Routine AutoScroll(engine::Object* list);
    void chooseOption(const engine::Handle<engine::Object>& slot, std::int32_t index);
    // An option's taps from its lock key; `skip` (-1: none) stays as it is.
    void setUpOptions(std::int32_t category, std::int32_t skip);
    void setUpOption(engine::Object& option);
    void categoriesClickable(std::int32_t except);
    // The locks of a category's options take no taps.
    void locksOff(std::int32_t category);
    void scrollHints(const engine::Object* list);
    engine::Routine slide(engine::Object* list, float dx);
    static engine::Tween slideTween(engine::Object& list, float dx);
    void swapPanels(std::int32_t oldIndex, std::int32_t index);

    static void setClickable(engine::Object* o, bool on);
    // Not clickable, hint off, at rest.
    static void rest(engine::Object* o);
    static bool lockable(const engine::Object& option);
};

}  // namespace tidy
