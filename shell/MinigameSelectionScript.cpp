/*
 * Shows the minigames on offer and loads the one that is tapped. awake() lets the layout choose
 * the pictures and lines up labels, scene numbers and names with them, so that one index serves
 * all the lists from then on. update() watches for the back key and for taps; a tap goes through
 * choose(), a blink made of chained callbacks, and MinigamePressed(), which starts the load. Both
 * ways out set stop, which keeps update() from acting on more input while the page is leaving.
 */
#include "shell/MinigameSelectionScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Graphic.h"
#include "engine/scenefile/FieldTable.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/BackKey.h"
#include "shell/EnableDisableItems.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/SceneTable.h"
#include "shell/SelectionScript.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

// Accepts null and passes it on, so a picture that no longer exists simply has no sprite to fade.
engine::SpriteRenderer* spriteOf(engine::Object* o) {
    return o ? o->getComponentInChildren<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void MinigameSelectionScript::declareFields(engine::FieldTable<MinigameSelectionScript>& t) {
    t.field("content", &MinigameSelectionScript::content)
        .field("contentLabel", &MinigameSelectionScript::contentLabel)
        .field("contentSceneNumber", &MinigameSelectionScript::contentSceneNumber);
    // The layout's settings are entered in this same table, so they share one set of names with
    // the fields of this class.
    CardLayout::declareFields(t);
    t.field("labelOffset", &MinigameSelectionScript::labelOffset)
        .field("comingSoon", &MinigameSelectionScript::comingSoon)
        .field("selectSound", &MinigameSelectionScript::selectSound)
        .field("selectPS", &MinigameSelectionScript::selectPS)
        .field("backButton", &MinigameSelectionScript::backButton);
    t.method("BackButtonPressed", &MinigameSelectionScript::BackButtonPressed);
}

void MinigameSelectionScript::awake() {
    // Each entry of kept is a picture's old index, and its place in kept is the picture's new
    // index in content. With kept = {0, 2}, label 1 is hidden and label 2 moves to slot 1, next to
    // the picture that moved there too.
    const std::vector<std::size_t> kept = layout.offer(content, contentSceneNumber);
    // Labels live on the interface: each follows its picture, and a put-away
    // picture's label goes with it.
    const auto* cam = object().getComponent<engine::Camera>();
    // Converts world units to interface pixels: the view is twice the orthographic size high and
    // 720 pixels tall. At 5.12 that is 720 / 10.24 = 70.3 pixels per unit, so a card at x = 2 puts
    // its label at about 141 plus the offset.
    const float pxPerUnit = 720.0f / (2 * (cam ? cam->orthographicSize() : 5.12f));
    // Starts with one empty handle per kept picture, so a picture without a label still holds its
    // slot and the indices stay aligned.
    std::vector<engine::Handle<engine::Graphic>> labels(kept.size());
    for (std::size_t i = 0; i < contentLabel.size(); ++i) {
        engine::Graphic* label = contentLabel[i].get();
        if (!label) continue;
        const auto at = std::find(kept.begin(), kept.end(), i);
        if (at == kept.end()) {
            label->object().setActive(false);
            continue;
        }
        const auto k = static_cast<std::size_t>(at - kept.begin());
        const engine::Vec3 card = content[k]->transform().position();
        label->transform().setLocalPosition(
            {card.x * pxPerUnit + labelOffset.x, card.y * pxPerUnit + labelOffset.y, 0});
        labels[k] = contentLabel[i];
    }
    contentLabel = std::move(labels);
    contentSceneName.clear();
    for (std::int32_t n : contentSceneNumber) contentSceneName.emplace_back(SceneTable::name(n));
    if (engine::Object* note = comingSoon.get()) note->setActive(content.empty());
}

void MinigameSelectionScript::start() {
    stop = false;
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene,
                                   engine::Engine::instance().sceneName());
}

// The back key is handled first and ends the frame's work, so a tap in the same frame cannot also
// start a minigame. A negative index from tappedPicture means there is nothing to choose.
void MinigameSelectionScript::update() {
    if (BackKey::pressed() && !stop && BackKey::mayPress(backButton)) {
        BackButtonPressed();
        return;
    }
    const int i = SelectionScript::tappedPicture(content, location);
    if (!stop && i >= 0) choose(i);
}

// The animator is disabled before the pose and rotation are reset, as a running one could write
// its own values over them again.
void MinigameSelectionScript::stillAllPictures() {
    for (auto& h : content) {
        engine::Object* o = h.get();
        if (!o) continue;
        if (auto* a = o->getComponent<engine::Animator>()) {
            a->setEnabled(false);
            a->resetPose();
        }
        o->transform().setLocalRotation(0);
    }
}

// Takes about half a second to reach MinigamePressed: the label fades to 0.5 in 0.25 seconds,
// blinkBack brings it back in another 0.25, and its completion calls done. The picture's sprite
// blinks alongside, but the label's tweens drive the sequence.
void MinigameSelectionScript::choose(int index) {
    stop = true;
    engine::Object* picture = content[static_cast<std::size_t>(index)].get();
    if (auto* ps = selectPS.get(); ps && picture) ps->playAt(picture->transform().position());
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(selectSound);
    stillAllPictures();
    if (auto* hud = EnableDisableItems::instance.get()) hud->DisableInteractiveItems();

    // The callbacks run in later frames, when this component, the picture or the label may be
    // gone. They therefore capture handles and look each one up again, never raw pointers.
    const auto self = handleAs<MinigameSelectionScript>();
    const engine::Handle<engine::SpriteRenderer> sprite(spriteOf(picture));
    const auto i = static_cast<std::size_t>(index);
    const engine::Handle<engine::Graphic> label =
        i < contentLabel.size() ? contentLabel[i] : nullptr;
    const float fade = GameManager::gameSpeed - 0.25f;
    if (auto* s = sprite.get()) engine::MediaTweens::fade(*s, 0.5f, fade);
    auto blinkBack = [self, sprite, label, index] {
        if (auto* s = sprite.get()) engine::MediaTweens::fade(*s, 1, 0.25f);
        auto done = [self, index] {
            if (auto* me = self.get()) me->MinigamePressed(index);
        };
        if (auto* l = label.get()) {
            engine::MediaTweens::fade(*l, 1, 0.25f).onComplete(done);
        } else if (auto* me = self.get()) {
            // Without a label there is no tween to complete, so a timer of the same length takes
            // its place and the minigame still loads. The first half of the blink has the same
            // fallback.
            me->invoke("MinigamePressed", 0.25f, done);
        }
    };
    if (auto* l = label.get()) {
        engine::MediaTweens::fade(*l, 0.5f, 0.25f).onComplete(blinkBack);
    } else {
        invoke("BlinkBack", 0.25f, blinkBack);
    }
}

// Records the way back before leaving: the current scene by name, and this selection by number as
// the place a minigame returns to.
void MinigameSelectionScript::MinigamePressed(int index) {
    if (engine::Object* b = backButton.get()) {
        if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(false);
    }
    GameManager::cameFromSelectionScene = true;
    GameManager::currentSceneToReturnTo = engine::Engine::instance().sceneName();
    GameManager::sceneToReturnTo = SceneTable::kMinigameSelection;
    const auto i = static_cast<std::size_t>(index);
    // An index past the end gives -1 as the target instead of a read outside the list.
    const std::int32_t target = i < contentSceneNumber.size() ? contentSceneNumber[i] : -1;
    startRoutine(FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, target));
}

// Reached from the back key through update() and by name from the scene. stop is set first, so no
// picture can be chosen while the page fades out.
void MinigameSelectionScript::BackButtonPressed() {
    stop = true;
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
    if (auto* hud = EnableDisableItems::instance.get()) hud->DisableInteractiveItems();
    stillAllPictures();
    if (engine::Object* b = backButton.get()) {
        if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(false);
    }
    if (GameManager* gm = GameManager::instance.get()) gm->ShowAdsOnScene();
    startRoutine(leaveBack());
}

// Not a coroutine itself: it picks the target at the call and returns the routine that run()
// makes. The flag is thus read before the callback clears it. When the menu did not open this
// page, mainSceneToReturnTo decides.
engine::Routine MinigameSelectionScript::leaveBack() {
    const std::int32_t target = GameManager::cameFromMainMenuScene
                                    ? SceneTable::kMainMenu
                                    : GameManager::mainSceneToReturnTo;
    // The flag is spent with the load, as the way home has then been taken.
    return FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, target,
                               [] { GameManager::cameFromMainMenuScene = false; });
}

}  // namespace tidy
