/*
 * Renders the engine's demo scene headless and checks single pixels of the result, then writes the
 * same frame to image files and reads them back. The fixture loads the scene and steps ten frames
 * before each test body, so the tests only read a frame that is already there. A last test, which
 * needs no engine, feeds the image codec bad input and expects a plain failure result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/media/app/EngineDemo.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/ImageCodec.h"

using namespace engine;

namespace {

struct DemoFrame : ::testing::Test {
    Engine engine;
    Display* display = nullptr;

    void SetUp() override {
        auto d = std::make_unique<Display>(Display::Options{.headless = true});
        // The raw pointer is taken before the move, since the engine owns the display from then
        // on.
        display = d.get();
        engine.addModule(std::move(d));
        registerEngineDemo(engine.registry());
        engine.loadSceneNow("EngineDemo");
        engine.stepFrames(10, 1.0 / 60);
    }
};

// Expects the pixel at (x, y) (top-left origin) to be within `tol` of `hex`.
void expectNear(const RgbImage& img, int x, int y, std::uint32_t hex, float tol = 0.06f) {
    const Color want = Color::hex(hex), got = img.pixel(x, y);
    EXPECT_NEAR(got.r, want.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tol) << "at " << x << "," << y;
}

TEST_F(DemoFrame, DrawsTheWorldAndTheUiWhereTheyBelong) {
    const RgbImage img = display->readPixels();
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    // Background in an empty corner.
    expectNear(img, 4, 4, 0xCDEBF7);
    // The line crosses (1.0, -2.6) world: screen (640 + 100 * 720/10.24, ...).
    const float ppu = 720.0f / 10.24f;
    // World y grows upwards and image y downwards, so -2.6 is added to the middle row. At 70.3125
    // px per unit the sample is pixel (710, 542).
    expectNear(img, static_cast<int>(640 + 1.0f * ppu), static_cast<int>(360 + 2.6f * ppu),
               0xFF7F6E);
    // The filled bar: yellow on its left part, the frame's groove past 60 %.
    const int barY = 360 + 300;
    // This samples x = 765, and the second sample x = 1140, both on row 660.
    const Color leftFill = img.pixel(640 + 300 - 235 + 60, barY);
    EXPECT_GT(leftFill.r, 0.9f);
    EXPECT_GT(leftFill.g, 0.7f);
    EXPECT_LT(leftFill.b, 0.5f) << "the fill is yellow";
    const Color pastFill = img.pixel(640 + 300 + 200, barY);
    EXPECT_GT(pastFill.b, 0.6f) << "past the fill amount the frame's groove shows";
}

TEST_F(DemoFrame, SavesReadablePngAndJpeg) {
    const auto dir = std::filesystem::temp_directory_path() / "tt_render_demo";
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "demo.png").string(), jpg = (dir / "demo.jpg").string();
    ASSERT_TRUE(display->savePng(png));
    ASSERT_TRUE(display->saveJpeg(jpg, 85));
    const auto back = ImageCodec::load(png);
    ASSERT_TRUE(back.has_value());
    // No step runs between saving and this read, so both show the same frame.
    EXPECT_EQ(back->bytes, display->readPixels().bytes) << "PNG is lossless";
    const auto lossy = ImageCodec::load(jpg);
    ASSERT_TRUE(lossy.has_value());
    // JPEG changes pixel values, so only the size is compared.
    EXPECT_EQ(lossy->width, 1280);
    // Setting this variable to a path keeps a copy of the frame for looking at.
    if (const char* keep = std::getenv("TT_KEEP_DEMO_PNG")) display->savePng(keep);
}

TEST(ImageCodec, BadInputFailsCleanly) {
    EXPECT_FALSE(ImageCodec::savePng(RgbImage{}, "/nonexistent-dir/x.png"));
    // A 4 x 4 RGB image needs 48 bytes. With only 5, saving must refuse instead of reading past
    // the end.
    RgbImage shortImage{4, 4, std::vector<std::uint8_t>(5)};
    EXPECT_FALSE(ImageCodec::savePng(shortImage, "unused.png"));
    EXPECT_FALSE(ImageCodec::load("/nonexistent-dir/none.png").has_value());
}

}  // namespace
