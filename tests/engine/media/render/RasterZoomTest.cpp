#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/ImageCodec.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/Textures.h"
#include "tests/engine/media/render/HeadlessWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A picture of 4 x 4 pixels rasterised at twice its size: an 8 x 8 PNG
// whose outer two texels are red around a green middle, i.e. a one-pixel
// red border in the picture's own pixels.
struct RasterZoom : HeadlessWorld {
    fs::path root = fs::temp_directory_path() / ("tt-raster-zoom-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(root / "art");
        RgbImage png{8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 0)};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool edge = x < 2 || y < 2 || x >= 6 || y >= 6;
                png.bytes[(y * 8 + x) * 3 + (edge ? 0 : 1)] = 255;
            }
        }
        ASSERT_TRUE(ImageCodec::savePng(png, (root / "art" / "framed.png").string()));
        std::ofstream(root / "art" / "raster-zoom.txt")
            << "# NAME ZOOM WIDTH HEIGHT PIXELS_W PIXELS_H\n"
            << "framed 2.00 4 4 8 8\n";
        AssetPaths::setRoot(root.string());
        Textures::clear();
        HeadlessWorld::SetUp();
    }
    void TearDown() override {
        Textures::clear();
        AssetPaths::setRoot("");
        fs::remove_all(root);
    }
    RgbImage frame() {
        display->requestFrame();
        engine.step(1.0 / 60);
        return display->readPixels();
    }
};

TEST_F(RasterZoom, APictureKeepsItsOwnSizeWhateverItWasRasterisedAt) {
    EXPECT_EQ(Sprite("framed").sizePx(), Vec2(4, 4));
    // 4 pixels at 100 a unit, ten times over: 40 pixels on screen.
    Object& o = engine.scene().create("framed");
    o.transform().setLocalScale(10);
    o.addComponent<SpriteRenderer>("framed");
    const RgbImage f = frame();
    EXPECT_EQ(f.pixel(640, 360), Color(0, 1, 0));
    EXPECT_EQ(f.pixel(621, 360), Color(1, 0, 0));
    EXPECT_EQ(f.pixel(658, 360), Color(1, 0, 0));
    EXPECT_EQ(f.pixel(617, 360), Color::black()) << "no wider than its own size";
    EXPECT_EQ(f.pixel(663, 360), Color::black());
}

TEST_F(RasterZoom, SlicedBordersAreInThePicturesOwnPixels) {
    Sprite("framed").setBorders(1, 1, 1, 1);
    Object& o = engine.scene().create("framed");
    o.transform().setLocalScale(5);  // a border of 5 output pixels
    auto& r = o.addComponent<SpriteRenderer>("framed");
    r.setDrawMode(DrawMode::Sliced);
    r.setSize({0.08f, 0.08f});  // 40 pixels a side
    const RgbImage f = frame();
    EXPECT_EQ(f.pixel(622, 360), Color(1, 0, 0)) << "the border";
    // Just inside the border: with the border taken as one texel, the
    // middle would start with a red texel stretched over five pixels.
    const Color inside = f.pixel(629, 360);
    EXPECT_GT(inside.g, inside.r);
    EXPECT_EQ(f.pixel(640, 360), Color(0, 1, 0));
}

// A photo shown at half size keeps a quarter of its pixels, each the mean
// of its square, and still takes its own size in the world.
TEST_F(RasterZoom, APictureMadeInPlayWithFewerPixelsKeepsItsOwnSize) {
    RgbImage made{4, 4, std::vector<std::uint8_t>(4 * 4 * 3, 0)};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = &made.bytes[(y * 4 + x) * 3];
            if (x < 2) p[0] = 255;                     // red on the left
            if (x >= 2) p[2] = (x + y) % 2 ? 255 : 0;  // blue and black mixed on the right
        }
    }
    Textures::addImage("made", made, 2);
    const auto& e = Textures::get("made");
    ASSERT_NE(e.surface, nullptr);
    EXPECT_EQ(e.surface->w, 2);
    EXPECT_EQ(e.surface->h, 2);
    EXPECT_EQ(Sprite("made").sizePx(), Vec2(4, 4));
    const auto* px = static_cast<const std::uint8_t*>(e.surface->pixels);
    EXPECT_EQ(px[0], 255) << "left: red";
    EXPECT_EQ(px[4 + 2], 128) << "right: the mean of two blue and two black";

    Object& o = engine.scene().create("made");
    o.transform().setLocalScale(10);
    o.addComponent<SpriteRenderer>("made");
    const RgbImage f = frame();
    EXPECT_EQ(f.pixel(617, 360), Color::black()) << "40 pixels wide, as at its own size";
    EXPECT_EQ(f.pixel(625, 360), Color(1, 0, 0));
    EXPECT_EQ(f.pixel(663, 360), Color::black());
}

}  // namespace
