/*
 * Builds a fixed scene in code, without a scene file, and registers it under a name. build() first
 * places the world objects in front of the camera, then a canvas whose elements are made through
 * uiObject(), which nests each one under a parent. Nothing here updates the scene after it is
 * built.
 */
#include "engine/media/app/EngineDemo.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/LineRenderer.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"

namespace engine {

namespace {

// `at` is relative to the parent: the play button at (0, -30) in a panel at (-360, -210) ends up
// at (-360, -240) on the canvas.
Object& uiObject(Scene& s, const char* name, Object& parent, Vec2 at, Vec2 size) {
    Object& o = s.create(name, &parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<UIRect>(size);
    return o;
}

void build(Scene& s) {
    Object& cam = s.create("Main Camera");
    cam.setTag(Camera::kMainTag);
    cam.transform().setPosition({0, 0, -10});
    Camera& camera = cam.addComponent<Camera>();
    camera.setOrthographicSize(5.12f);
    camera.setBackgroundColor(Color::hex(0xCDEBF7));

    Object& hotel = s.create("Hotel");
    hotel.transform().setPosition({-3.2f, 0.2f, 0});
    hotel.transform().setLocalScale(0.8f);
    hotel.addComponent<SpriteRenderer>("hotel_building");

    Object& girl = s.create("Girl");
    girl.transform().setPosition({2.6f, -1.6f, 0});
    girl.transform().setLocalScale(0.9f);
    auto& girlSprite = girl.addComponent<SpriteRenderer>("story_girl_idle");
    // The other sprites keep the layer they start with, so this one is what brings the second
    // layer into the picture.
    girlSprite.setSortingLayer(std::string(Renderer2D::kDragLayer));

    Object& coin = s.create("Coin");
    coin.transform().setPosition({5.0f, 2.4f, 0});
    coin.transform().setLocalScale(1.6f);
    coin.transform().setLocalRotation(15);
    coin.addComponent<SpriteRenderer>("ui_icon_coin").setSortingOrder(2);

    Object& path = s.create("Path");
    auto& line = path.addComponent<LineRenderer>();
    // Four points make three segments, with two bends between them.
    line.setPositions({{-0.5f, -3.6f, 0}, {1.0f, -2.6f, 0}, {2.5f, -3.4f, 0}, {4.5f, -2.8f, 0}});
    line.setWidth(0.18f);
    line.setColor(Color::hex(0xFF7F6E));

    Object& burst = s.create("Burst");
    burst.transform().setPosition({4.8f, 2.2f, 0});
    auto& particles = burst.addComponent<ParticleSystem>(ParticleSystem::Preset::Sparkle);
    // The burst sits almost on the coin at (5.0, 2.4), so its order of 5 against the coin's 2
    // settles how the two overlap.
    particles.setSortingOrder(5);
    particles.play();

    Object& ui = s.create("Canvas");
    ui.addComponent<Canvas>();

    Object& panel = uiObject(s, "Panel", ui, {-360, -210}, {420, 220});
    auto& panelImage = panel.addComponent<Image>("ui_panel");
    // The borders mark the edges that keep their size while the middle stretches to fill the
    // panel; the Sliced mode below is what puts them to use.
    panelImage.sprite().setBorders(47, 47, 47, 55);
    panelImage.setDrawMode(DrawMode::Sliced);

    Object& title = uiObject(s, "Title", ui, {0, 300}, {900, 100});
    auto& label = title.addComponent<Text>("Tidy Trip", 72);
    label.setColor(Color::hex(0xFFFFFF));
    label.setOutline(4, Color::hex(0x4A2545));

    Object& play = uiObject(s, "PlayButton", panel, {0, -30}, {270, 118});
    play.addComponent<Image>("ui_btn_pill_green");
    play.addComponent<Button>();
    Object& playLabel = uiObject(s, "Label", play, {0, 4}, {240, 90});
    auto& playText = playLabel.addComponent<Text>("Play", 48);
    playText.setColor(Color::hex(0x4A2545));
    // The label covers most of the button, so it must not catch the taps meant for the button
    // beneath it.
    playText.setRaycastTarget(false);

    Object& caption = uiObject(s, "Caption", panel, {0, 62}, {380, 60});
    auto& captionText = caption.addComponent<Text>("Let's go!", 36);
    captionText.setColor(Color::hex(0x4A2545));

    Object& bar = uiObject(s, "LoadingBar", ui, {300, -300}, {490, 70});
    bar.addComponent<Image>("ui_bar_frame");
    // 20 smaller than the frame each way, which leaves a rim of 10 on every side. At 0.6, 282 of
    // the 470 units of width are filled.
    Object& fill = uiObject(s, "Fill", bar, {0, 0}, {470, 50});
    auto& fillImage = fill.addComponent<Image>("ui_bar_fill");
    fillImage.setFillMethod(Image::FillMethod::Horizontal);
    fillImage.setFillAmount(0.6f);
}

}  // namespace

void registerEngineDemo(SceneRegistry& registry) {
    // Hands over the builder itself, without calling it here.
    registry.add("EngineDemo", build);
}

}  // namespace engine
