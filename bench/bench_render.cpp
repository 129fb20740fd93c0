// Frame cost of the headless renderer: an empty frame, and a busy one with
// 500 sprites and 50 UI widgets (images, buttons, labels).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/ImageCodec.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"

using namespace engine;

namespace {

// An engine with a display and one camera. The engine owns the display; the raw pointer is only
// for calling draw and renderToImage while the Stage lives.
struct Stage {
    Engine engine;
    Display* display = nullptr;
    Stage() {
        // Set before the Display is made, so that it is in place when SDL picks a video driver.
        // The final 0 keeps a value the caller has already set.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto d = std::make_unique<Display>(Display::Options{});
        // Taken before the move below, which leaves d null.
        display = d.get();
        engine.addModule(std::move(d));
        Object& cam = engine.scene().create("cam");
        cam.addComponent<Camera>().setOrthographicSize(5.12f);
    }
};

// Fills the scene from the loop index alone, so each benchmark that calls it draws the same
// picture.
void populate(Scene& s) {
    const char* sprites[] = {"ui_icon_coin", "ui_icon_play", "ui_icon_tick", "ui_icon_home"};
    for (int i = 0; i < 500; ++i) {
        Object& o = s.create("sprite");
        // Twenty-five sprites to a row, twenty rows. Sprite 30 is column 5 of row 1, at (-5,
        // -4.03).
        o.transform().setPosition({-8.5f + (i % 25) * 0.7f, -4.5f + (i / 25) * 0.47f, 0});
        // The comparison counts as 1 or 0, so only every third sprite is turned: sprite 3 gets 111
        // degrees, sprite 4 gets 0.
        o.transform().setLocalRotation(static_cast<float>((i * 37) % 360) * (i % 3 == 0));
        // Cycles of 4 names and 7 sorting orders give 28 combinations, so sprites made one after
        // another differ in both.
        o.addComponent<SpriteRenderer>(sprites[i % 4]).setSortingOrder(i % 7);
    }
    Object& canvas = s.create("canvas");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        Object& o = s.create("widget", &canvas);
        // Ten widgets to a row, five rows. The steps of 124 and 140 are larger than the 120 x 60
        // widgets, which keeps them from overlapping.
        o.transform().setLocalPosition({-560.0f + (i % 10) * 124, -300.0f + (i / 10) * 140, 0});
        o.addComponent<UIRect>(Vec2{120, 60});
        // Of the 50 widgets 17 become labels, 17 images with a button and 16 plain images.
        if (i % 3 == 0) {
            o.addComponent<Text>("Label " + std::to_string(i), 28);
        } else {
            o.addComponent<Image>("ui_btn_pill_yellow");
            if (i % 3 == 1) o.addComponent<Button>();
        }
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.engine.step(1.0 / 60);
        stage.display->draw();  // headless steps draw nothing by themselves
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_Frame500Sprites50Widgets(benchmark::State& state) {
    Stage stage;
    populate(stage.engine.scene());
    stage.engine.step(1.0 / 60);
    stage.display->draw();  // loads textures and renders labels once
    for (auto _ : state) {
        stage.engine.step(1.0 / 60);
        stage.display->draw();
    }
}
BENCHMARK(BM_Frame500Sprites50Widgets)->Unit(benchmark::kMillisecond);

// The dress-up's photo: the busy scene drawn off screen at 1280 x 720, and
// that picture kept as a PNG in a folder, as the camera does in one frame.
void BM_PhotoCapture1280x720(benchmark::State& state) {
    Stage stage;
    populate(stage.engine.scene());
    stage.engine.step(1.0 / 60);
    stage.display->draw();
    // Looked up once, outside the timing. The pointer is used unchecked, so this relies on the
    // camera that Stage creates.
    Camera* cam = Camera::main();
    for (auto _ : state) benchmark::DoNotOptimize(stage.display->renderToImage(*cam, 1280, 720));
}
BENCHMARK(BM_PhotoCapture1280x720)->Unit(benchmark::kMillisecond);

void BM_PhotoPngInto1280x720(benchmark::State& state) {
    Stage stage;
    populate(stage.engine.scene());
    stage.engine.step(1.0 / 60);
    stage.display->draw();
    // Drawn once before the loop, so only turning the picture into a PNG and saving it is timed.
    const RgbImage photo = stage.display->renderToImage(*Camera::main(), 1280, 720);
    const std::string folder = (std::filesystem::temp_directory_path() / "tt-bench-photo").string();
    std::filesystem::create_directories(folder);
    for (auto _ : state) ImageCodec::savePngInto(photo, folder, "photo.png");
    // Deletes the folder with everything in it, so nothing worth keeping may be put there.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PhotoPngInto1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
