#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"

namespace engine {

// A world of 100 px per unit over a black background, drawn headless at
// 1280 x 720: the centre of the world is pixel (640, 360).
struct HeadlessWorld : ::testing::Test {
    Engine engine;
    Display* display = nullptr;

    void SetUp() override {
        auto d = std::make_unique<Display>(Display::Options{});
        display = d.get();
        engine.addModule(std::move(d));
        Camera& cam = engine.scene().create("cam").addComponent<Camera>();
        cam.setOrthographicSize(3.6f);
        cam.setBackgroundColor(Color::black());
    }
};

}  // namespace engine
