/*
 * Supplies the parts that the picking pages share, each as a separate call, so a page takes what
 * it needs in the order it wants. Backdrop and confetti are world objects with sorting orders,
 * while the title, the note and the settings button go on the UI object passed in. A page asks
 * sceneExists first to learn which cards to offer, and shows the note if none are left.
 */
#include "scenes/SelectionPagePiece.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanelPiece.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

constexpr engine::Color kCream = engine::Color::hex(0xFFF6E3);
constexpr float kBackdropScale = 1820.0f / 1280.0f;

}  // namespace

// The engine is checked first, so the registry is only asked when there is one. Without an engine
// the answer is false and no card is offered.
bool SelectionPagePiece::sceneExists(std::int32_t number) {
    return engine::Engine::exists() &&
           engine::Engine::instance().registry().has(SceneTable::name(number));
}

void SelectionPagePiece::backdrop(engine::Scene& scene, const std::string& sprite) {
    engine::Object& backdrop = scene.create("Background");
    backdrop.addComponent<engine::SpriteRenderer>(sprite).setSortingOrder(-10);
    backdrop.transform().setLocalScale(kBackdropScale);
}

// The words are a child of the plaque, so moving the returned object, as a title that slides into
// place does, carries them along.
engine::Object& SelectionPagePiece::title(engine::Scene& scene, engine::Object& ui,
                                          const std::string& plaque, std::string words,
                                          engine::Vec2 position) {
    engine::Object& title = SceneKit::uiObject(scene, ui, "Title", position, {630, 120});
    title.addComponent<engine::Image>(plaque).setRaycastTarget(false);
    // Made by hand because label() would write in plain plum; here plum is the outline around
    // cream words.
    auto& heading = SceneKit::uiObject(scene, title, "TitleText", {45, 4}, {470, 90})
                        .addComponent<engine::Text>(std::move(words), 50);
    heading.setColor(kCream);
    heading.setOutline(3, SceneKit::kPlum);
    heading.setRaycastTarget(false);
    return title;
}

void SelectionPagePiece::comingSoon(engine::Scene& scene, engine::Object& ui, std::string words) {
    SceneKit::label(SceneKit::uiObject(scene, ui, "ComingSoon", {0, 0}, {900, 120}),
                    std::move(words), 48);
}

// Only the button is returned; the panel it opens is built on a canvas of its own. Adding the
// panel also lists the button with the HUD lock, so a caller must not list it a second time.
engine::Object& SelectionPagePiece::settingsButton(engine::Scene& scene, engine::Object& ui,
                                                   engine::Vec2 position, EnableDisableItems& hud) {
    SettingsPanelPiece::Options options;
    options.buttonPosition = position;
    options.showAds = false;
    options.isMainScene = true;
    options.isMinigameScene = false;
    // Passed as a pointer because the lock is optional in the options; here there is always one.
    options.hud = &hud;
    return SettingsPanelPiece::add(scene, ui, options).button;
}

engine::ParticleSystem& SelectionPagePiece::burst(engine::Scene& scene) {
    engine::Object& burst = scene.create("SelectPS");
    auto& ps = burst.addComponent<engine::ParticleSystem>(engine::ParticleSystem::Preset::Confetti);
    // Well above the backdrop's -10, so the confetti shows in front of the page's art.
    ps.setSortingOrder(20);
    return ps;
}

}  // namespace tidy
