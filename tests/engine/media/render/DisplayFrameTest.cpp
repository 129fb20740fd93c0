#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"

using namespace engine;

namespace {

void plainScene(Scene& s, Color background) {
    Camera& cam = s.create("cam").addComponent<Camera>();
    cam.setBackgroundColor(background);
}

// Headless, a screenshot asked for ahead shows the frame a window would have
// shown: drawn at the render step, before the scene change that ends it.
TEST(DisplayFrame, AFrameAskedForIsTheOneDrawnBeforeASceneChange) {
    Engine engine;
    auto d = std::make_unique<Display>(Display::Options{});
    Display& display = *d;
    engine.addModule(std::move(d));
    engine.registry().add("Red", [](Scene& s) { plainScene(s, Color(1, 0, 0)); });
    engine.registry().add("Blue", [](Scene& s) { plainScene(s, Color(0, 0, 1)); });
    engine.loadSceneNow("Red");
    engine.step(1.0 / 60);

    display.requestFrame();
    engine.loadScene("Blue");
    engine.step(1.0 / 60);
    EXPECT_EQ(engine.sceneName(), "Blue");
    EXPECT_EQ(display.readPixels().pixel(10, 10), Color(1, 0, 0)) << "the frame that was shown";

    engine.step(1.0 / 60);
    EXPECT_EQ(display.readPixels().pixel(10, 10), Color(0, 0, 1)) << "not asked for: drawn now";
}

}  // namespace
