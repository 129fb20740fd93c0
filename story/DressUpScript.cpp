/*
 * Runs the dress-up scene: the girl slides in and speaks, the category list slides in and runs
 * through by itself, and a tapped category brings its options into the second list, where a tap
 * changes what she wears. Once every category has been opened the tick appears; it puts both lists
 * away and shows the camera, and after the photo home and replay lead out. Button handlers start
 * routines, which wait on tweens between steps. The vectors content, contentScrolled,
 * allContentSelected, itemSelected and previousIndex run in parallel, indexed by category, while
 * dressUpContent holds the options of the category opened last.
 */
#include "story/DressUpScript.h"

#include <algorithm>

#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/ScrollView.h"
#include "engine/media/ui/Slider.h"
#include "engine/scenefile/FieldTable.h"
#include "engine/store/Prefs.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

const engine::Vec3 kOne{1, 1, 1};
// Only x and y shrink; z stays 1. scaleTo reads x to tell growing from shrinking.
const engine::Vec3 kZero{0, 0, 1};
constexpr float kGirlY = -0.96f;

// Takes a null parent or an index out of range and gives null back, so nested lookups need only
// one test at the end.
engine::Object* childAt(const engine::Object* o, int i) {
    return o && i >= 0 && i < o->childCount() ? o->child(i) : nullptr;
}

bool inRange(std::int32_t i, std::size_t size) {
    return i >= 0 && static_cast<std::size_t>(i) < size;
}

void playPanelClick(bool left) {
    if (SoundManager* sm = SoundManager::instance.get()) {
        sm->PlayEffect(left ? sm->leftPanelClick : sm->bottomPanelClick);
    }
}

// A button that shrinks in or out, and takes taps only once it is full size.
engine::Tween scaleTo(engine::Object& o, const engine::Vec3& to) {
    // The target's x picks the ease: kOne gets OutBack, which overshoots full size before
    // settling, and kZero gets InBack, which swells a little before it shrinks.
    return engine::Tweens::scale(o, to, GameManager::gameSpeed)
        .setEase(to.x > 0 ? engine::Ease::OutBack : engine::Ease::InBack);
}

}  // namespace

// --- layout ---------------------------------------------------------------

engine::ScrollView* DressUpScript::scrollViewOf(const engine::Object* list) {
    // Both lists share one layout: child 0 is the scroll view and children 1 and 2 are the up and
    // down arrows; within the view, child 0 holds the content and child 2 is the scrollbar.
    // Reordering these children in the scene breaks the lookups with no error, as they just give
    // null or the wrong object.
    engine::Object* view = childAt(list, 0);
    return view ? view->getComponent<engine::ScrollView>() : nullptr;
}

engine::Slider* DressUpScript::scrollbarOf(const engine::Object* list) {
    engine::Object* bar = childAt(childAt(list, 0), 2);
    return bar ? bar->getComponent<engine::Slider>() : nullptr;
}

engine::Object* DressUpScript::optionPanel(std::int32_t category) const {
    // Panels stand in the same order as the categories, so a category's index is also its panel's.
    // They sit one level higher than the category buttons, which have a further holder around
    // them.
    return childAt(childAt(childAt(dressUpScrollObject.get(), 0), 0), category);
}

bool DressUpScript::lockable(const engine::Object& option) {
    // Exactly one child means that the child is the option's lock. With none, or with two or more,
    // the option counts as free, so extra decoration must not be added as a child of a locked
    // option.
    return option.childCount() == 1;
}

void DressUpScript::setClickable(engine::Object* o, bool on) {
    if (!o) return;
    if (auto* b = o->getComponent<engine::Button>()) b->setInteractable(on);
    setHint(o, on);
}

void DressUpScript::rest(engine::Object* o) {
    if (!o) return;
    setClickable(o, false);
    // Done after the hint is switched off, so an object caught at another size comes to rest at
    // full size.
    o->transform().setLocalScale(kOne);
}

// --- the opening ------------------------------------------------------------

void DressUpScript::start() {
    stop = true;
    lockHud();
    for (engine::Object* list : {selectionScrollObject.get(), dressUpScrollObject.get()}) {
        engine::ScrollView* view = scrollViewOf(list);
        if (!view) continue;
        const bool options = list == dressUpScrollObject.get();
        // The callback holds a handle instead of this, so a scroll that arrives after the
        // component has gone does nothing.
        engine::Handle<DressUpScript> self(this);
        view->onValueChanged.bind([self, options](float) {
            if (DressUpScript* s = self.get()) {
                options ? s->OnScrollValueChangedForOption() : s->OnScrollValueChanged();
            }
        });
    }
    // Nothing in the lists takes taps or hints at one until its list has
    // run through.
    engine::Object* categories = childAt(childAt(childAt(selectionScrollObject.get(), 0), 0), 0);
    if (categories) {
        for (engine::Object* c : categories->children()) rest(c);
    }
    if (engine::Object* panels = childAt(childAt(dressUpScrollObject.get(), 0), 0)) {
        for (engine::Object* panel : panels->children()) {
            for (engine::Object* option : panel->children()) rest(option);
        }
    }
    startRoutine("Opening", Opening());
}

engine::Routine DressUpScript::Opening() {
    if (engine::Object* g = girl.get()) {
        const engine::Vec3 at = g->transform().position();
        // Runs 0.5 longer than the gameSpeed used for the other tweens here, and is awaited so
        // that she speaks only after arriving.
        co_await engine::Tweens::move(*g, {at.x, kGirlY, 0}, GameManager::gameSpeed + 0.5f)
            .setEase(engine::Ease::OutQuad);
    }
    co_await Speak();
}

void DressUpScript::startTask() {
    // Releases the lock taken in start, before the category list begins to move.
    unlockHud();
    startRoutine("StartNewScrolling", StartNewScrolling());
}

engine::Tween DressUpScript::slideTween(engine::Object& list, float dx) {
    // The target is counted from where the list stands at the time of the call. Each slide must
    // therefore be undone by its exact opposite, and a slide begun during another would aim from a
    // halfway point.
    engine::Vec3 to = list.transform().localPosition();
    to.x += dx;
    return engine::Tweens::localMove(list, to, GameManager::gameSpeed)
        .setEase(engine::Ease::InOutQuad);
}

engine::Routine DressUpScript::slide(engine::Object* list, float dx) {
    if (!list) co_return;
    co_await slideTween(*list, dx);
}

// --- the lists running through by themselves --------------------------------

engine::Routine DressUpScript::AutoScroll(engine::Object* list) {
    // The list may go away during a wait, so it is kept as a handle and its scrollbar is looked up
    // afresh after each one.
    const engine::Handle<engine::Object> held(list);
    if (!scrollbarOf(held.get())) co_return;
    for (;;) {
        co_await engine::waitSeconds(kScrollWait);
        engine::Slider* b = scrollbarOf(held.get());
        if (!b) co_return;
        // Walks down from the bar's present value, one step per wait. With a step of 0.25, a bar
        // going from 1 to 0 would stop after four waits. The step must be above zero or the loop
        // would not end.
        b->setValue(b->value() - kScrollStep);
        if (b->value() <= b->minValue()) break;
    }
    // Returns to the maximum, the top of the list, before the player is allowed to scroll.
    if (engine::Slider* b = scrollbarOf(held.get())) b->setValue(b->maxValue());
    if (engine::ScrollView* view = scrollViewOf(held.get())) view->setVerticalScroll(true);
}

engine::Routine DressUpScript::StartNewScrolling() {
    co_await slide(selectionScrollObject.get(), kCategorySlide);
    co_await AutoScroll(selectionScrollObject.get());
    engine::Object* list = selectionScrollObject.get();
    if (!list) co_return;
    for (int i : {1, 2}) {
        if (engine::Object* arrow = childAt(list, i)) arrow->setActive(true);
    }
    if (engine::Slider* b = scrollbarOf(list)) b->setInteractable(true);
    engine::Object* holder = childAt(childAt(childAt(list, 0), 0), 0);
    if (!holder) co_return;
    for (engine::Object* category : holder->children()) {
        // Each category adds one entry to all five vectors in the same pass. ContentPressed checks
        // an index against content alone, and OpenCategory then uses it on the others, so their
        // lengths must stay equal.
        setClickable(category, true);
        content.emplace_back(*category);
        contentScrolled.push_back(false);
        allContentSelected.push_back(false);
        itemSelected.push_back(false);
        previousIndex.push_back(0);
    }
}

engine::Routine DressUpScript::StartScrolling() {
    co_await AutoScroll(dressUpScrollObject.get());
    // currentIndex is read after the wait, so OpenCategory sets it before awaiting this routine.
    // On a first visit nothing has been chosen yet, and -1 matches no option, so none is skipped.
    setUpOptions(currentIndex, -1);
    categoriesClickable(currentIndex);
    if (engine::Object* list = dressUpScrollObject.get()) {
        for (int i : {1, 2}) {
            if (engine::Object* arrow = childAt(list, i)) arrow->setActive(true);
        }
    }
    Check();
}

// --- categories and options --------------------------------------------------

void DressUpScript::ContentPressed(std::int32_t index) {
    if (!inRange(index, content.size())) return;
    engine::Object* next = optionPanel(index);
    if (!next) return;
    playPanelClick(true);
    dressUpContent.clear();
    // All categories stay at rest until the new one is ready, so a second opening cannot start
    // while the lists are sliding.
    for (auto& c : content) rest(c.get());
    if (engine::ScrollView* view = scrollViewOf(dressUpScrollObject.get())) {
        view->setContent(*next);
    }
    // Still the category being left: currentIndex moves on only later, in OpenCategory.
    locksOff(currentIndex);
    for (engine::Object* option : next->children()) {
        rest(option);
        dressUpContent.emplace_back(*option);
    }
    startRoutine("OpenCategory", OpenCategory(currentIndex, index));
}

engine::Routine DressUpScript::OpenCategory(std::int32_t oldIndex, std::int32_t index) {
    const auto i = static_cast<std::size_t>(index);
    // The first category slides the option list in; later ones slide the
    // shown one out first.
    if (firstTime) {
        // Here firstTime means that the list has already been slid in once. A positive
        // kOptionSlide takes the list out and a negative one brings it in, so the panels are
        // swapped while it is out, with the bar back at its maximum.
        co_await slide(dressUpScrollObject.get(), kOptionSlide);
        if (engine::Slider* b = scrollbarOf(dressUpScrollObject.get())) b->setValue(b->maxValue());
    }
    swapPanels(oldIndex, index);
    firstTime = true;
    co_await slide(dressUpScrollObject.get(), -kOptionSlide);
    // Only a category's first visit gets the automatic run, with the player's scrolling off until
    // AutoScroll turns it on again. StartScrolling then does the setting up, so the lines after
    // this block serve later visits.
    if (!contentScrolled[i]) {
        contentScrolled[i] = true;
        currentIndex = index;
        if (engine::ScrollView* view = scrollViewOf(dressUpScrollObject.get())) {
            view->setVerticalScroll(false);
        }
        co_await StartScrolling();
        co_return;
    }
    categoriesClickable(index);
    // The option being worn stays at rest. The flag is needed because previousIndex starts at 0,
    // which is also a real option: without it, a category with nothing chosen would leave option 0
    // dead.
    setUpOptions(index, itemSelected[i] ? previousIndex[i] : -1);
    currentIndex = index;
    Check();
}

void DressUpScript::swapPanels(std::int32_t oldIndex, std::int32_t index) {
    if (engine::Object* old = optionPanel(oldIndex)) old->setActive(false);
    if (engine::Object* next = optionPanel(index)) next->setActive(true);
}

void DressUpScript::locksOff(std::int32_t category) {
    engine::Object* panel = optionPanel(category);
    if (!panel) return;
    for (engine::Object* option : panel->children()) {
        if (lockable(*option)) setClickable(option->child(0), false);
    }
}

void DressUpScript::categoriesClickable(std::int32_t except) {
    for (std::size_t i = 0; i < content.size(); ++i) {
        // The open category stays at rest, so tapping it again cannot slide its own list out and
        // back in.
        if (static_cast<std::int32_t>(i) != except) setClickable(content[i].get(), true);
    }
}

void DressUpScript::setUpOptions(std::int32_t category, std::int32_t skip) {
    engine::Object* panel = optionPanel(category);
    if (!panel) return;
    for (int i = 0; i < panel->childCount(); ++i) {
        if (i != skip) setUpOption(*panel->child(i));
    }
}

void DressUpScript::setUpOption(engine::Object& option) {
    if (!lockable(option)) {
        setClickable(&option, true);
        return;
    }
    engine::Object* lock = option.child(0);
    // The lock's object name doubles as its key in the prefs, so renaming a lock in the scene cuts
    // it off from its stored state. At 0 the option rests and only its lock takes taps; at 1 the
    // option itself does.
    switch (engine::Prefs::getInt(lock->name())) {
        case 0:
            rest(&option);
            setClickable(lock, true);
            break;
        case 1:
            setClickable(&option, true);
            break;
        default:  // a damaged key: the option stays as it is
            break;
    }
}

void DressUpScript::DressButtonPressed(std::int32_t index) {
    chooseOption(dress, index);
}

void DressUpScript::BagButtonPressed(std::int32_t index) {
    chooseOption(bag, index);
}

void DressUpScript::GlassesButtonPressed(std::int32_t index) {
    chooseOption(glasses, index);
}

void DressUpScript::ShoesButtonPressed(std::int32_t index) {
    // chooseOption hides only the slot's child at the previous index, so the default pair is taken
    // off separately.
    show(defaultShoes, false);
    chooseOption(shoes, index);
}

void DressUpScript::HatButtonPressed(std::int32_t index) {
    chooseOption(hat, index);
}

void DressUpScript::chooseOption(const engine::Handle<engine::Object>& slot, std::int32_t index) {
    // One index serves two lists: the option's button in dressUpContent and the look among the
    // slot's children, so both must be in the same order. Going from option 2 to option 4 wakes
    // button 2 and rests button 4, then hides child 2 and shows child 4.
    if (!inRange(currentIndex, previousIndex.size()) || !inRange(index, dressUpContent.size())) {
        return;
    }
    const auto c = static_cast<std::size_t>(currentIndex);
    const std::int32_t p = previousIndex[c];
    playPanelClick(false);
    // The old choice is undone before the new one is made because the two can be equal:
    // previousIndex starts at 0, so a first choice of option 0 has p and index both 0. In the
    // reverse order its button would end up awake and its look hidden.
    if (inRange(p, dressUpContent.size())) {
        setClickable(dressUpContent[static_cast<std::size_t>(p)].get(), true);
    }
    rest(dressUpContent[static_cast<std::size_t>(index)].get());
    if (engine::Object* s = slot.get()) {
        if (engine::Object* worn = childAt(s, p)) worn->setActive(false);
        if (engine::Object* look = childAt(s, index)) look->setActive(true);
        if (engine::ParticleSystem* ps = completePS.get()) ps->playAt(s->transform().position());
    }
    playEffect(completeSound);
    previousIndex[c] = index;
    itemSelected[c] = true;
}

void DressUpScript::Check() {
    if (!inRange(currentIndex, allContentSelected.size())) return;
    const auto c = static_cast<std::size_t>(currentIndex);
    // Counts categories opened, not options chosen. With three categories, opening the third
    // different one starts ShowTick; opening any of them again returns here, so the tick is
    // brought in once.
    if (allContentSelected[c]) return;
    allContentSelected[c] = true;
    if (std::all_of(allContentSelected.begin(), allContentSelected.end(),
                    [](bool b) { return b; })) {
        startRoutine("ShowTick", ShowTick());
    }
}

engine::Routine DressUpScript::ShowTick() {
    engine::Object* tick = tickButton.get();
    if (!tick) co_return;
    tick->setActive(true);
    co_await scaleTo(*tick, kOne);
    // Looked up again through the handle, as the tick may have gone during the wait.
    if (auto* b = tickButton ? tickButton->getComponent<engine::Button>() : nullptr) {
        b->setInteractable(true);
    }
}

// --- the tick, the photo and the way out ---------------------------------------

void DressUpScript::TickButtonPressed() {
    engine::Object* tick = tickButton.get();
    auto* button = tick ? tick->getComponent<engine::Button>() : nullptr;
    // A button that takes no taps is either still growing or already pressed, so PutListsAway is
    // not started twice.
    if (button && !button->interactable()) return;
    playButtonClick();
    if (button) button->setInteractable(false);
    // An opening begun now would slide the option list against PutListsAway.
    for (auto& c : content) rest(c.get());
    for (auto& o : dressUpContent) rest(o.get());
    // The locks too: a lock on a list sliding away opens no shop.
    locksOff(currentIndex);
    if (engine::ParticleSystem* ps = taskCompletePS.get(); ps && girl) {
        ps->playAt(girl->transform().position());
    }
    playEffect(taskCompleteSound);
    startRoutine("PutListsAway", PutListsAway());
}

engine::Routine DressUpScript::PutListsAway() {
    std::vector<engine::Tween> going;
    if (engine::Object* tick = tickButton.get()) going.push_back(scaleTo(*tick, kZero));
    if (engine::Object* list = selectionScrollObject.get()) {
        // Each list leaves by the opposite of the slide that brought it in: the categories came by
        // plus kCategorySlide, the options by minus kOptionSlide.
        going.push_back(slideTween(*list, -kCategorySlide));
    }
    if (engine::Object* list = dressUpScrollObject.get()) {
        going.push_back(slideTween(*list, kOptionSlide));
    }
    // The tweens are made first and awaited afterwards, so the movements overlap and the camera
    // waits for the last of them.
    for (auto& t : going) co_await t;
    engine::Object* camera = cameraButton.get();
    if (!camera) co_return;
    // Shrunk before it is activated, so it does not show at full size before growing.
    camera->transform().setLocalScale(kZero);
    camera->setActive(true);
    co_await scaleTo(*camera, kOne);
    if (auto* b = cameraButton ? cameraButton->getComponent<engine::Button>() : nullptr) {
        b->setInteractable(true);
    }
}

void DressUpScript::photoSettled() {
    TaskComplete();
    GoToNextScene();
}

void DressUpScript::GoToNextScene() {
    // Loads nothing, despite the name: NextScene moves the frame away and brings in home and
    // replay. The change of scene is made by StoryController's version, which takes a scene number
    // and is awaited in LeaveFor.
    startRoutine("NextScene", NextScene());
}

engine::Routine DressUpScript::NextScene() {
    co_await engine::waitSeconds(1.0);
    if (engine::Object* f = frame.get()) {
        const engine::Vec3 at = f->transform().position();
        // Not awaited, so the frame moves off to the left while the buttons grow.
        engine::Tweens::move(*f, {-20, at.y, 0}, GameManager::gameSpeed)
            .setEase(engine::Ease::InQuad);
    }
    std::vector<engine::Tween> growing;
    for (auto* h : {&homeButton, &replayButton}) {
        engine::Object* b = h->get();
        if (!b) continue;
        b->transform().setLocalScale(kZero);
        b->setActive(true);
        growing.push_back(scaleTo(*b, kOne));
    }
    for (auto& t : growing) co_await t;
    // Taps are accepted only after both buttons have reached full size, which FinalButtonPressed
    // relies on: it refuses a press while either is switched off.
    for (auto* h : {&homeButton, &replayButton}) {
        if (auto* b = h->get() ? h->get()->getComponent<engine::Button>() : nullptr) {
            b->setInteractable(true);
        }
    }
}

void DressUpScript::FinalButtonPressed(std::int32_t sceneNumber) {
    // One way out: a second press, or the other button, while they shrink
    // does nothing.
    for (auto* h : {&homeButton, &replayButton}) {
        auto* b = h->get() ? h->get()->getComponent<engine::Button>() : nullptr;
        if (b && !b->interactable()) return;
    }
    playButtonClick();
    if (GameManager* gm = GameManager::instance.get()) gm->ShowAdsOnScene();
    show(settingButton, false);
    for (auto* h : {&homeButton, &replayButton}) {
        if (engine::Object* o = h->get()) {
            o->transform().setLocalScale(kOne);
            // Switching both off is what makes the check at the top turn down a further press.
            if (auto* b = o->getComponent<engine::Button>()) b->setInteractable(false);
        }
    }
    startRoutine("GoToNextScene", LeaveFor(sceneNumber));
}

engine::Routine DressUpScript::LeaveFor(std::int32_t sceneNumber) {
    std::vector<engine::Tween> shrinking;
    for (auto* h : {&homeButton, &replayButton}) {
        if (engine::Object* o = h->get()) shrinking.push_back(scaleTo(*o, kZero));
    }
    for (auto& t : shrinking) co_await t;
    // Hidden only after both have finished shrinking, and before the base class's routine takes
    // over.
    show(homeButton, false);
    show(replayButton, false);
    co_await StoryController::GoToNextScene(sceneNumber);
}

// --- the hint arrows ---------------------------------------------------------------

void DressUpScript::OnScrollValueChanged() {
    scrollHints(selectionScrollObject.get());
}

void DressUpScript::OnScrollValueChangedForOption() {
    scrollHints(dressUpScrollObject.get());
}

void DressUpScript::scrollHints(const engine::Object* list) {
    engine::ScrollView* view = scrollViewOf(list);
    if (!view) return;
    // The value is 1 at the top and 0 at the bottom, and an arrow hints only while there is more
    // to see its way. At 0.5 both hint, at 0.01 only up and at 0.995 only down.
    const float v = view->verticalValue();
    engine::Object* up = childAt(list, 1);
    engine::Object* down = childAt(list, 2);
    // Like rest, but it leaves the arrow's button as it is.
    auto still = [](engine::Object* arrow) {
        if (!arrow) return;
        setHint(arrow, false);
        arrow->transform().setLocalScale(kOne);
    };
    if (v <= 0.02f) {
        setHint(up, true);
        still(down);
    } else if (v >= 0.99f) {
        still(up);
        setHint(down, true);
    } else {
        setHint(up, true);
        setHint(down, true);
    }
}

void DressUpScript::declareFields(engine::FieldTable<DressUpScript>& t) {
    // Adds the fields shared by the story scenes before this scene's own.
    declareStoryFields(t);
    t.field("defaultShoes", &DressUpScript::defaultShoes)
        .field("face", &DressUpScript::face)
        .field("dress", &DressUpScript::dress)
        .field("bag", &DressUpScript::bag)
        .field("glasses", &DressUpScript::glasses)
        .field("shoes", &DressUpScript::shoes)
        .field("hat", &DressUpScript::hat)
        .field("selectionScrollObject", &DressUpScript::selectionScrollObject)
        .field("dressUpScrollObject", &DressUpScript::dressUpScrollObject)
        .field("taskCompleteSound", &DressUpScript::taskCompleteSound)
        .field("taskCompletePS", &DressUpScript::taskCompletePS)
        .field("frame", &DressUpScript::frame)
        .field("homeButton", &DressUpScript::homeButton)
        .field("replayButton", &DressUpScript::replayButton)
        .field("settingButton", &DressUpScript::settingButton)
        .field("tickButton", &DressUpScript::tickButton)
        .field("cameraButton", &DressUpScript::cameraButton);
    // Handlers are registered by name, so a renamed method must keep its string for scenes that
    // already use it.
    t.method("ContentPressed", &DressUpScript::ContentPressed)
        .method("DressButtonPressed", &DressUpScript::DressButtonPressed)
        .method("BagButtonPressed", &DressUpScript::BagButtonPressed)
        .method("GlassesButtonPressed", &DressUpScript::GlassesButtonPressed)
        .method("ShoesButtonPressed", &DressUpScript::ShoesButtonPressed)
        .method("HatButtonPressed", &DressUpScript::HatButtonPressed)
        .method("OnScrollValueChanged", &DressUpScript::OnScrollValueChanged)
        .method("OnScrollValueChangedForOption", &DressUpScript::OnScrollValueChangedForOption)
        .method("TickButtonPressed", &DressUpScript::TickButtonPressed)
        .method("FinalButtonPressed", &DressUpScript::FinalButtonPressed);
    t.method("GoToNextScene",
             static_cast<void (DressUpScript::*)()>(&DressUpScript::GoToNextScene));
}

}  // namespace tidy
