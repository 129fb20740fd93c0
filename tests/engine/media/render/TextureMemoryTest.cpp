#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/ImageCodec.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/TextureCache.h"
#include "engine/media/render/Textures.h"

using namespace engine;

namespace {

// Two scenes drawing shipped pictures, one of them shared, and a photo made
// in code, drawn headless.
struct TextureMemory : ::testing::Test {
    Engine engine;
    Display* display = nullptr;

    void SetUp() override {
        Textures::clear();
        auto d = std::make_unique<Display>(Display::Options{});
        display = d.get();
        engine.addModule(std::move(d));
        auto scene = [](std::vector<std::string> sprites) {
            return [sprites](Scene& s) {
                s.create("cam").addComponent<Camera>().setOrthographicSize(3.6f);
                for (const std::string& name : sprites) {
                    s.create(name).addComponent<SpriteRenderer>(name);
                }
            };
        };
        engine.registry().add("Menu", scene({"story_fx_confetti_mint", "ui_veil"}));
        engine.registry().add("Loading", scene({"story_fx_confetti_sky", "ui_veil"}));
        engine.registry().add("Photo", scene({"photo"}));
        engine.registry().add("Sky", scene({"story_fx_confetti_sky"}));
        // The menu's buttons: the same picture as the last scene's, faded
        // out in the first frame and faded in later.
        engine.registry().add("FadeIn", [](Scene& s) {
            s.create("cam").addComponent<Camera>().setOrthographicSize(3.6f);
            s.create("button").addComponent<SpriteRenderer>("story_fx_confetti_sky").setAlpha(0);
        });
    }
    void TearDown() override { Textures::clear(); }

    void loadAndDraw(const std::string& name) {
        engine.loadSceneNow(name);
        display->requestFrame();
        engine.step(1.0 / 60);
    }
};

TEST_F(TextureMemory, OnlyTheCurrentScenesPicturesStayAndNoDecodedPixelsBesideThem) {
    loadAndDraw("Menu");
    EXPECT_EQ(display->textures().count(), 2u);
    EXPECT_EQ(Textures::pixelBytes(), 0u) << "uploaded pictures keep no decoded copy";

    loadAndDraw("Loading");
    const Color firstLook = display->readPixels().pixel(640, 360);
    std::size_t most = 0;
    for (int i = 0; i < 1000; ++i) {
        loadAndDraw(i % 2 ? "Menu" : "Loading");
        most = std::max(most, display->textures().count());
    }
    EXPECT_EQ(most, 2u) << "a scene change lets the last scene's pictures go";
    EXPECT_EQ(Textures::pixelBytes(), 0u);

    // What was let go comes back whole when it is read or drawn again.
    SDL_Surface* pixels = Textures::pixels("story_fx_confetti_sky");
    ASSERT_NE(pixels, nullptr);
    const auto file = ImageCodec::load(AssetPaths::art("story_fx_confetti_sky"));
    ASSERT_TRUE(file);
    EXPECT_EQ(pixels->w, file->width);
    EXPECT_EQ(pixels->h, file->height);
    loadAndDraw("Loading");
    EXPECT_EQ(display->readPixels().pixel(640, 360), firstLook);
    EXPECT_EQ(Textures::pixelBytes(), 0u);
}

TEST_F(TextureMemory, APictureLetGoWhileFadedOutShowsWhenItFadesIn) {
    loadAndDraw("Sky");
    const RgbImage shown = display->readPixels();
    loadAndDraw("FadeIn");  // not drawn in the first frame: let go
    EXPECT_EQ(display->textures().count(), 0u);
    auto* button = engine.scene().find("button")->getComponent<SpriteRenderer>();
    for (float a : {0.5f, 1.0f}) {
        button->setAlpha(a);
        display->requestFrame();
        engine.step(1.0 / 60);
    }
    EXPECT_TRUE(display->readPixels().bytes == shown.bytes) << "drawn again once it shows";
    EXPECT_EQ(display->textures().count(), 1u);
}

TEST_F(TextureMemory, APictureMadeInCodeKeepsItsPixelsToBeDrawnAgain) {
    RgbImage red{2, 2, std::vector<std::uint8_t>(12, 0)};
    for (int i = 0; i < 4; ++i) red.bytes[i * 3] = 255;
    Textures::addImage("photo", red);
    loadAndDraw("Photo");
    loadAndDraw("Menu");  // the photo's texture goes
    loadAndDraw("Photo");
    const RgbImage frame = display->readPixels();
    EXPECT_EQ(frame.pixel(640, 360), Color(1, 0, 0)) << "drawn again from the kept pixels";
    EXPECT_GT(Textures::pixelBytes(), 0u);
}

}  // namespace
