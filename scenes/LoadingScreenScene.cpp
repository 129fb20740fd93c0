#include "scenes/LoadingScreenScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/LoadingScene.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

constexpr const char* kPlate = "load_caption_plate";

engine::Image& image(engine::Object& o, const char* sprite) {
    auto& img = o.addComponent<engine::Image>(sprite);
    img.setRaycastTarget(false);
    return img;
}

engine::Text& label(engine::Object& o, std::string words, int size) {
    auto& t = o.addComponent<engine::Text>(std::move(words), size);
    t.setColor(SceneKit::kPlum);
    t.setRaycastTarget(false);
    return t;
}

void plate(engine::Object& o) {
    image(o, kPlate).setDrawMode(engine::DrawMode::Sliced);
}

// The car bobs gently on the road while the bar fills; it is only a picture.
class Bob : public engine::Component {
protected:
    void start() override {
        const engine::Vec3 p = transform().localPosition();
        engine::Tweens::localMove(object(), {p.x, p.y + 6, p.z}, 0.4f).setLoops(-1, true);
    }
};

// Road markings slide left under the car and wrap round, so the car seems
// to drive. Game time: they stand still while an advert pauses the game.
class RoadDashes : public engine::Component {
public:
    static constexpr float kSpacing = 240;
    static constexpr float kSpeed = 260;  // px per second
    static constexpr int kCount = 7;      // enough to cover 1280 px plus one

protected:
    void update() override {
        const float step = kSpeed * engine::Time::deltaTime();
        for (int i = 0; i < object().childCount(); ++i) {
            engine::Object* dash = object().child(i);
            if (!dash) continue;
            engine::Vec3 p = dash->transform().localPosition();
            p.x -= step;
            if (p.x < -kSpacing * kCount / 2) p.x += kSpacing * kCount;
            dash->transform().setLocalPosition(p);
        }
    }
};

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    engine::Object& ui = kit.canvas;
    image(SceneKit::uiObject(scene, ui, "Background", {0, 0}, {1280, 720}), "load_bg");

    engine::Object& road = SceneKit::uiObject(scene, ui, "RoadDashes", {0, -320}, {1280, 20});
    for (int i = 0; i < RoadDashes::kCount; ++i) {
        const float x = (static_cast<float>(i) - RoadDashes::kCount / 2) * RoadDashes::kSpacing;
        image(SceneKit::uiObject(scene, road, "RoadDash" + std::to_string(i), {x, 0}, {84, 20}),
              "load_road_dash");
    }
    road.addComponent<RoadDashes>();

    engine::Object& picture =
        SceneKit::uiObject(scene, ui, "LoadingPicture", {0, -218}, {500, 300});
    image(picture, "load_picture");
    picture.addComponent<Bob>();

    // Each caption sits on its own plate. The advert one is wider, with a
    // small TV in it, so that a child who cannot read still sees that a
    // video is coming; a grown-up reads that it is an advert.
    engine::Sprite(kPlate).setBorders(42, 42, 42, 48);
    engine::Object& loadingCaption =
        SceneKit::uiObject(scene, ui, "LoadingTextObject", {0, 140}, {330, 90});
    plate(loadingCaption);
    label(SceneKit::uiObject(scene, loadingCaption, "LoadingText", {0, 6}, {300, 70}), "Loading...",
          40);

    engine::Object& adsCaption =
        SceneKit::uiObject(scene, ui, "AdsTextObject", {0, 140}, {460, 90});
    plate(adsCaption);
    image(SceneKit::uiObject(scene, adsCaption, "AdSoonIcon", {-166, 5}, {72, 69}),
          "load_icon_ad_soon");
    label(SceneKit::uiObject(scene, adsCaption, "AdsText", {36, 6}, {330, 70}), "Ad coming up...",
          36);

    engine::Object& frame = SceneKit::uiObject(scene, ui, "LoadingBarFrame", {0, 30}, {730, 86});
    image(frame, "load_bar_frame");
    engine::Object& fill = SceneKit::uiObject(scene, frame, "LoadingBar", {0, 0}, {706, 62});
    auto& bar = image(fill, "load_bar_fill");
    bar.setFillMethod(engine::Image::FillMethod::Horizontal);
    bar.setFillOrigin(0);
    bar.setFillAmount(0);
    engine::Object& percent = SceneKit::uiObject(scene, frame, "PercentageText", {0, 0}, {200, 62});
    label(percent, "0%", 38);

    auto& loading = scene.create("LoadingScene").addComponent<LoadingScene>();
    loading.LoadingBar = bar;
    loading.percentageText = *percent.getComponent<engine::Text>();
    loading.loadingTextObject = loadingCaption;
    loading.adsTextObject = adsCaption;
}

}  // namespace

void registerLoadingScene(engine::SceneRegistry& registry) {
    registry.add(std::string(SceneTable::kLoadingScene), build);
}

}  // namespace tidy
