/*
 * Carries a story scene from its speech to its exit and leaves the task in between to the derived
 * controller. Speech runs as routines: the bubble opens, TellLines uses up speechText, and the
 * continue button leads through CloseBubble to startTask. Touches arrive through update, which
 * calls pick, dragging, tryPlace and released around the one object in selectedItem; stop bars new
 * picks. When the derived class starts FinishScene, the next button appears, and pressing it leads
 * out through the fader. Scene objects are held by handles and looked up again after waits, since
 * they may be gone by then.
 */
#include "story/StoryController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Tweens.h"
#include "engine/media/input/Input.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/EnableDisableItems.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

// Bytes in the UTF-8 sequence that starts with `lead`, so that a letter with
// an accent types as one character, not as broken halves.
std::size_t sequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down, so the first match is the right length: 0xC3, which
    // starts an e with an acute accent, passes the first two tests and gives 2. Plain ASCII gives
    // 1, and so does a stray continuation byte, which keeps TypeText moving forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

const engine::Vec3 kRugSpot{-4.4f, -4.72f, 0};

// An empty line would only show an empty bubble for a moment.
void dropEmptyLines(std::vector<std::string>& lines) {
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
}

}  // namespace

void StoryController::onSceneLoaded() {
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the method. Without an engine the report carries an empty name.
    const std::string& scene =
        engine::Engine::exists() ? engine::Engine::instance().sceneName() : std::string{};
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene,
                                   scene);
}

void StoryController::update() {
    // A pause holds back touches only. everyFrame still runs, so a scene that must stand still
    // while paused has to see to that itself.
    if (!paused()) {
        // One of the three per frame, for the first finger only.
        if (engine::Input::pointerDown()) {
            OnTouchBegin();
        } else if (engine::Input::pointerUp()) {
            // Asked before the held case, so the frame of the release ends the drag instead of
            // adding another step to it.
            OnTouchEnded();
        } else if (engine::Input::pointerHeld()) {
            OnTouchMoved();
        }
    }
    everyFrame();
}

// stop and the HUD lock are set even when there is no girl to walk. Nothing in this class unlocks
// the HUD again; a scene does that in its own startTask.
void StoryController::walkIn() {
    stop = true;
    lockHud();
    if (!girl) return;
    startRoutine("WalkIn", WalkIn());
}

engine::Routine StoryController::WalkIn() {
    if (auto* anim = girl->getComponent<engine::Animator>()) anim->play("WalkAnimation");
    co_await engine::Tweens::move(*girl, kRugSpot, GameManager::gameSpeed + 3.5f)
        .setEase(engine::Ease::Linear);
    if (engine::Object* g = girl.get()) {
        if (auto* anim = g->getComponent<engine::Animator>()) anim->play("IdleAnimation");
    }
    // Awaited inside this routine, so walk and speech form one chain, whereas ShowPopUp starts the
    // speech as a routine of its own.
    co_await Speak();
}

void StoryController::ShowPopUp() {
    startRoutine("Speak", Speak());
}

engine::Routine StoryController::Speak() {
    // The bubble is optional: without one the lines are still worked through and the continue
    // button still comes.
    if (engine::Object* pop = speechPop.get()) {
        pop->setActive(true);
        co_await engine::Tweens::scale(*pop, popUpScale(), GameManager::gameSpeed)
            .setEase(engine::Ease::OutBack);
    }
    co_await TellLines();
}

void StoryController::NextText() {
    startRoutine("TellLines", TellLines());
}

// Consumes speechText, which is empty at the end, so NextText needs new lines put in first. For
// "Hi", "" and "Go" it types "Hi", waits half a second, types "Go" and shows the button; the empty
// line costs no pause.
engine::Routine StoryController::TellLines() {
    for (;;) {
        if (engine::Text* t = characterText.get()) t->setText("");
        dropEmptyLines(speechText);
        // Nothing (more) to say: never leave the child without a way on.
        if (speechText.empty()) break;
        // gameText is how the line reaches TypeText, which takes no argument.
        gameText = speechText.front();
        co_await TypeText();
        // The line leaves the list only after it has been typed. The list is open to others during
        // that wait, so it is checked again before its front is erased.
        if (!speechText.empty()) speechText.erase(speechText.begin());
        dropEmptyLines(speechText);
        // Leaving here, ahead of the wait, brings the continue button right after the last line.
        if (speechText.empty()) break;
        co_await engine::waitSeconds(kLineGap);
    }
    show(continueButton, true);
}

engine::Routine StoryController::TypeText() {
    // A copy, because gameText may be given another line while this one is still being typed.
    const std::string line = gameText;
    std::string shown;
    std::size_t at = 0;
    while (at < line.size()) {
        // The smaller of the two keeps a sequence cut off at the end of the line within bounds: a
        // lone 0xC3 as the last byte asks for 2, but 1 is taken.
        const std::size_t n =
            std::min(sequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
        shown.append(line, at, n);
        at += n;
        if (engine::Text* t = characterText.get()) t->setText(shown);
        if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->typeSound);
        // Waits only between characters, each time for a frame and then 0.05 seconds. A line of
        // ten characters has nine waits, so it takes at least 0.45 seconds.
        if (at < line.size()) {
            co_await engine::nextFrame();
            co_await engine::waitSeconds(kTypeDelay);
        }
    }
}

void StoryController::DonotShowPopUp() {
    playButtonClick();
    // Hidden at once, before the bubble starts to shrink, so the button cannot be pressed again
    // while it closes.
    show(continueButton, false);
    startRoutine("CloseBubble", CloseBubble());
}

engine::Routine StoryController::CloseBubble() {
    if (engine::Object* pop = speechPop.get()) {
        co_await engine::Tweens::scale(*pop, engine::Vec3{0, 0, 1}, GameManager::gameSpeed)
            .setEase(engine::Ease::InBack);
        // Closed for good: a bubble at scale 0 can still leave a hairline
        // of its rounded pieces on screen.
        show(speechPop, false);
    }
    // Comes after the shrink has been awaited, so the task never starts behind an open bubble.
    // Without a bubble it starts straight away.
    startTask();
}

void StoryController::TaskComplete() {
    playEffect(endSound);
    if (engine::ParticleSystem* ps = endPS.get()) ps->play();
    vibrateOnce();
}

engine::Routine StoryController::FinishScene() {
    co_await engine::waitSeconds(1.0);
    if (celebratesAtEnd()) TaskComplete();
    engine::Object* next = nextButton.get();
    if (!next) co_return;
    // Shrunk before it is activated, or it would flash up at full size before growing.
    next->transform().setLocalScale(engine::Vec3{0, 0, 1});
    next->setActive(true);
    // The growth is not awaited and outlives this routine, so the callback keeps a handle and
    // looks the button up again instead of holding a pointer that may have gone stale.
    engine::Handle<engine::Object> h = nextButton;
    engine::Tweens::scale(*next, engine::Vec3{1, 1, 1}, GameManager::gameSpeed)
        .setEase(engine::Ease::OutBack)
        .onComplete([h] {
            if (engine::Object* o = h.get()) {
                if (auto* b = o->getComponent<engine::Button>()) b->setInteractable(true);
            }
        });
}

void StoryController::NextButtonPressed(std::int32_t sceneNumber) {
    engine::Object* next = nextButton.get();
    auto* button = next ? next->getComponent<engine::Button>() : nullptr;
    // A second press while it shrinks must not leave twice.
    if (button && !button->interactable()) return;
    playButtonClick();
    lockHud();
    if (GameManager* gm = GameManager::instance.get()) gm->ShowAdsOnScene();
    // Without a next button there is nothing to shrink, so the scene is left directly.
    if (!next) {
        startRoutine("GoToNextScene", GoToNextScene(sceneNumber));
        return;
    }
    // Full size first, so that the shrink starts from the same scale whatever the button showed.
    // Turning it uninteractable is what the check at the top relies on to refuse a second press.
    next->transform().setLocalScale(engine::Vec3{1, 1, 1});
    if (button) button->setInteractable(false);
    startRoutine("GoToNextScene", LeaveByNextButton(sceneNumber));
}

engine::Routine StoryController::LeaveByNextButton(std::int32_t sceneNumber) {
    if (engine::Object* next = nextButton.get()) {
        co_await engine::Tweens::scale(*next, engine::Vec3{0, 0, 1}, GameManager::gameSpeed)
            .setEase(engine::Ease::InBack);
        show(nextButton, false);
    }
    co_await GoToNextScene(sceneNumber);
}

engine::Routine StoryController::GoToNextScene(std::int32_t number) {
    co_await FadeOutAndLoad::run(kLeaveWait, number);
}

void StoryController::OnTouchBegin() {
    // Updated ahead of the checks, so location holds the latest touch even when picking is barred.
    // pick and touches read it from there.
    location = pointerWorld();
    if (stop) return;
    // A press on a button (settings, next) is the button's, not a pick.
    if (engine::UIEventSystem::isPointerOverUI()) return;
    pick();
}

void StoryController::OnTouchMoved() {
    engine::Object* held = selectedItem.get();
    if (!held) return;
    const engine::Vec2 p = engine::Input::pointerPosition();
    curScreenPoint = {p.x, p.y, 0};
    // The offset keeps the grip where the finger took hold: an item at (2, 1) touched at (2.3,
    // 1.2) has the offset (-0.3, -0.2), and a finger at (5, 3) puts it at (4.7, 2.8). During a
    // drag, location is thus the item's place, not the finger's.
    location = pointerWorld() + offset;
    location.z = 0;
    // Comes between working out location and applying it, so an override can still change where
    // the object goes.
    dragging(*held);
    held->transform().setPosition(location);
    const engine::Vec3 now = held->transform().position();
    // A finger that rests does not try the placement again. After a successful one the method
    // leaves at once, since tryPlace may have given up the selection.
    if (engine::Vec3::distance(now, lastPosition) != 0 && tryPlace(*held)) return;
    lastPosition = now;
}

void StoryController::OnTouchEnded() {
    engine::Object* held = selectedItem.get();
    // After a placement that cleared the selection this ends here, so stop stays as the placement
    // left it and the object is not sent back.
    if (!held) return;
    // The way back is a jump, made before released is called, so the override finds the object at
    // its old place but still on the drag layer.
    held->transform().setPosition(previousPosition);
    released(*held);
    setLayer(*held, engine::Renderer2D::kDefaultLayer);
    stopLoop();
    selectedItem.reset();
    stop = false;
}

void StoryController::beginHold(engine::Object& item) {
    // Set until the object is released or the scene reopens picking, so only one object can be
    // held at a time.
    stop = true;
    selectedItem = item;
    playItemClick();
    offset = item.transform().position() - pointerWorld();
    offset.z = 0;
    setLayer(item, engine::Renderer2D::kDragLayer);
    // Remembered for OnTouchEnded. lastPosition starts equal to it, so holding still after the
    // pick does not count as a move.
    previousPosition = item.transform().position();
    lastPosition = previousPosition;
}

engine::Vec3 StoryController::pointerWorld() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    engine::Vec3 w = cam->screenToWorld(engine::Input::pointerPosition());
    w.z = 0;
    return w;
}

bool StoryController::touches(const engine::Object& item) const {
    auto* c = item.getComponent<engine::Collider>();
    // Uses the box around the collider, not its shape, so a touch in an empty corner of the box
    // still counts.
    return c && c->isActiveAndEnabled() && c->bounds().contains(location.xy());
}

engine::Object* StoryController::touchedOf(
    const std::vector<engine::Handle<engine::Object>>& items) const {
    engine::Object* front = nullptr;
    const engine::SpriteRenderer* frontPicture = nullptr;
    for (const auto& h : items) {
        engine::Object* item = h.get();
        if (!item || !item->activeInHierarchy()) continue;
        for (const auto* sr : item->getComponentsInChildren<engine::SpriteRenderer>()) {
            if (!sr->isActiveAndEnabled()) continue;
            const auto box = sr->bounds();
            if (!box || !box->contains(location.xy())) continue;
            // The tuples compare layer first, then order, then serial: layer 1 with order 0 lies
            // in front of layer 0 with order 50.
            if (!frontPicture || drawOrder(*sr) > drawOrder(*frontPicture)) {
                front = item;
                frontPicture = sr;
            }
        }
    }
    if (front) return front;
    // Reached only when no picture was hit. Here the order of the list decides, not the drawing.
    for (const auto& h : items) {
        if (engine::Object* item = h.get(); item && touches(*item)) return item;
    }
    return nullptr;
}

// An object without a collider overlaps nothing, so a drop target must have one.
bool StoryController::overlaps(const engine::Object& a, const engine::Object& b) {
    auto* ca = a.getComponent<engine::Collider>();
    auto* cb = b.getComponent<engine::Collider>();
    return ca && cb && ca->intersects(*cb);
}

void StoryController::setHint(engine::Object* item, bool on) {
    if (!item) return;
    if (auto* anim = item->getComponent<engine::Animator>()) anim->setEnabled(on);
}

// Moves the children's renderers too, so an item made of several pictures changes layer as a
// whole. Their sorting orders stay as they are.
void StoryController::setLayer(engine::Object& item, std::string_view layer) {
    for (auto* r : item.getComponentsInChildren<engine::Renderer2D>(true)) {
        r->setSortingLayer(std::string(layer));
    }
}

void StoryController::setMask(engine::Object& item, engine::MaskInteraction mask) {
    for (auto* r : item.getComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->setMaskInteraction(mask);
    }
}

// An unset or destroyed object is passed over, so callers can leave scene parts out without
// testing for them.
void StoryController::show(const engine::Handle<engine::Object>& item, bool on) {
    if (engine::Object* o = item.get()) o->setActive(on);
}

void StoryController::playEffect(const engine::AudioClip& clip) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(clip);
}

void StoryController::playItemClick() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->itemClick);
}

void StoryController::playPlacement() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->placementSound);
}

void StoryController::playButtonClick() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
}

void StoryController::stopLoop() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->StopLoop();
}

void StoryController::vibrateOnce() {
    if (!GameManager::disableVibration) engine::Platform::current().vibrate();
}

void StoryController::lockHud() {
    if (EnableDisableItems* hud = EnableDisableItems::instance.get())
        hud->DisableInteractiveItems();
}

void StoryController::unlockHud() {
    if (EnableDisableItems* hud = EnableDisableItems::instance.get()) hud->EnableInteractiveItems();
}

// Without a GameManager the scene counts as running.
bool StoryController::paused() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->gamePaused;
}

void StoryController::remove(std::vector<engine::Handle<engine::Object>>& list,
                             const engine::Object& o) {
    // Takes out every handle to this object, should it be listed twice. Handles to objects that
    // are gone do not match and stay, so readers of the list still have to test for null.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&o](const engine::Handle<engine::Object>& h) { return h.get() == &o; }),
        list.end());
}

}  // namespace tidy
