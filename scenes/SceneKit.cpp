/*
 * Holds the groundwork the scene builders share: the standard objects of a scene, and small
 * helpers for placing UI. A builder calls build once, then hangs its own objects on the canvas it
 * gets back through uiObject and label. Popups use overlay instead, which gives them a separate
 * canvas with its own drawing order.
 */
#include "scenes/SceneKit.h"

#include "engine/media/render/Camera.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "shell/EnableDisableItems.h"
#include "shell/GameManager.h"
#include "shell/ScreenFader.h"
#include "shell/SoundManager.h"

namespace tidy {

SceneKit::Parts SceneKit::build(engine::Scene& scene) {
    engine::Object& camera = scene.create("Main Camera");
    camera.setTag(engine::Camera::kMainTag);
    camera.transform().setPosition({0, 0, -10});
    camera.addComponent<engine::Camera>().setOrthographicSize(kOrthographicSize);
    auto& hud = camera.addComponent<EnableDisableItems>();

    engine::Object& canvas = scene.create("Canvas");
    canvas.addComponent<engine::Canvas>();

    auto& game = scene.create("GameManager").addComponent<GameManager>();
    auto& fader = scene.create("ScreenFader").addComponent<ScreenFader>();
    auto& sound = scene.create(SoundManager::kObjectName).addComponent<SoundManager>();
    // Filled by position, so the order must match the fields of Parts. Camera and canvas have the
    // same type, and swapping them would still compile.
    return {camera, canvas, game, fader, sound, hud};
}

// The position is local, so the object follows its parent when that moves or is scaled.
engine::Object& SceneKit::uiObject(engine::Scene& scene, engine::Object& parent, std::string name,
                                   engine::Vec2 position, engine::Vec2 size) {
    engine::Object& o = scene.create(std::move(name), &parent);
    o.transform().setLocalPosition({position.x, position.y, 0});
    o.addComponent<engine::UIRect>(size);
    return o;
}

// Returns the full-screen object inside the canvas, not the canvas itself. Switching the result
// off hides the popup and leaves its canvas active. Positions under it count from the middle, so
// the screen's edges are at 640 and 360 px either way.
engine::Object& SceneKit::overlay(engine::Scene& scene, std::string canvasName, int sortOrder,
                                  std::string rootName) {
    engine::Object& canvas = scene.create(std::move(canvasName));
    canvas.addComponent<engine::Canvas>().setSortOrder(sortOrder);
    return uiObject(scene, canvas, std::move(rootName), {0, 0}, {1280, 720});
}

engine::Text& SceneKit::label(engine::Object& o, std::string words, int size) {
    auto& t = o.addComponent<engine::Text>(std::move(words), size);
    t.setColor(kPlum);
    t.setRaycastTarget(false);
    return t;
}

}  // namespace tidy
