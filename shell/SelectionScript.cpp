/*
 * Runs the page where a tapped picture leads to its scene. awake() lays the pictures out, start()
 * plays the intro, and update() looks for a tap and hands it to choose(), which goes on to
 * ContentButtonPressed() and the fade. The more-games button is the other way out. Both set stop,
 * which start() clears, so the first choice wins.
 */
#include "shell/SelectionScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/input/Input.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scenefile/FieldTable.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/EnableDisableItems.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/SceneTable.h"
#include "shell/SoundManager.h"

namespace tidy {

// Compares x and y only. Where boxes overlap, the earlier picture in the list wins; an empty
// handle is skipped but still counts, so the result indexes the same list.
int SelectionScript::pictureAt(const std::vector<engine::Handle<engine::Object>>& pictures,
                               engine::Vec3 world) {
    const engine::Vec2 p{world.x, world.y};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        engine::Object* o = pictures[i].get();
        if (!o) continue;
        auto* c = o->getComponent<engine::Collider>();
        if (c && c->bounds().contains(p)) return static_cast<int>(i);
    }
    return -1;
}

void SelectionScript::declareFields(engine::FieldTable<SelectionScript>& t) {
    t.field("title", &SelectionScript::title)
        .field("content", &SelectionScript::content)
        .field("sceneNumberOfContent", &SelectionScript::sceneNumberOfContent);
    CardLayout::declareFields(t);
    t.field("comingSoon", &SelectionScript::comingSoon)
        .field("UIButtons", &SelectionScript::UIButtons)
        .field("selectSound", &SelectionScript::selectSound)
        .field("selectPS", &SelectionScript::selectPS);
    t.method("MoreGamesButtonPressed", &SelectionScript::MoreGamesButtonPressed);
}

void SelectionScript::awake() {
    layout.offer(content, sceneNumberOfContent);
    // Decided after the layout call, from what content holds by then.
    if (engine::Object* note = comingSoon.get()) note->setActive(content.empty());
}

void SelectionScript::onSceneLoaded() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene,
                                   engine::Engine::instance().sceneName());
}

void SelectionScript::start() {
    stop = false;
    auto* cam = object().getComponent<engine::Camera>();
    // Without a camera on this object there is no intro: the title stays put and the buttons are
    // not switched on here.
    if (!cam) return;
    const auto self = handleAs<SelectionScript>();
    engine::MediaTweens::orthoSize(*cam, 5.12f, GameManager::gameSpeed + 1.5f).onComplete([self] {
        SelectionScript* s = self.get();
        if (!s) return;
        if (engine::Object* t = s->title.get()) {
            const engine::Vec3 p = t->transform().localPosition();
            // Runs once the zoom has ended and moves the title 300 down from where it stands, so a
            // local y of 500 ends at 200.
            engine::Tweens::localMove(*t, {p.x, p.y - 300, 0}, GameManager::gameSpeed);
        }
        for (auto& b : s->UIButtons) {
            if (engine::Object* o = b.get()) o->setActive(true);
        }
    });
}

int SelectionScript::tappedPicture(const std::vector<engine::Handle<engine::Object>>& pictures,
                                   engine::Vec3& location) {
    GameManager* gm = GameManager::instance.get();
    // Returns before location is written, so a paused game or a frame without a new touch leaves
    // the last point in place.
    if ((gm && gm->gamePaused) || !engine::Input::pointerDown()) return -1;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return -1;
    location = cam->screenToWorld(engine::Input::pointerPosition());
    location.z = 0;
    return pictureAt(pictures, location);
}

void SelectionScript::update() {
    const int i = tappedPicture(content, location);
    if (!stop && i >= 0) choose(i);
}

// The index must come from pictureAt() on content, as it is used there without a range check.
void SelectionScript::choose(int index) {
    stop = true;
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(selectSound);
    if (auto* ps = selectPS.get()) {
        if (engine::Object* o = content[static_cast<std::size_t>(index)].get()) {
            ps->playAt(o->transform().position());
        }
    }
    sceneNumber = index;
    ContentButtonPressed();
}

void SelectionScript::ContentButtonPressed() {
    if (auto* hud = EnableDisableItems::instance.get()) hud->DisableInteractiveItems();
    stop = true;
    if (GameManager* gm = GameManager::instance.get()) gm->ShowAdsOnScene();
    engine::Tweens::killAll();
    // A missing entry in the number list asks for no scene (-1), never a wrong
    // one; the loading screen then takes the child to the main menu.
    const auto i = static_cast<std::size_t>(sceneNumber);
    // Here sceneNumber is a place in the list, not a scene: with {2, 5}, the second picture leaves
    // 1 and the target is 5, the mall shopping scene. A negative value turns into a huge index and
    // also gives -1.
    const std::int32_t target = i < sceneNumberOfContent.size() ? sceneNumberOfContent[i] : -1;
    startRoutine(FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, target));
}

void SelectionScript::MoreGamesButtonPressed() {
    // Once one way out has started, the others do nothing: a picture tapped
    // during this fade would arm an advert and lead elsewhere.
    if (stop) return;
    stop = true;
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
    if (auto* hud = EnableDisableItems::instance.get()) hud->DisableInteractiveItems();
    // These two are static, so they outlast this page and tell later scenes that the way back is
    // the selection.
    GameManager::cameFromMainMenuScene = false;
    GameManager::mainSceneToReturnTo = SceneTable::kSelection;
    startRoutine(
        FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, SceneTable::kMinigameSelection));
}

}  // namespace tidy
