#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>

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

// At a scene change the old scene's pictures go before the new scene's are
// made, not after its first frame: the two are never held together. One the
// new scene draws again is made again.
TEST_F(TextureMemory, TheOldScenesPicturesGoBeforeTheNewScenesAreMade) {
    TextureCache& cache = display->textures();
    cache.get("story_fx_confetti_mint");
    cache.get("ui_veil");
    cache.beginScene();
    cache.get("story_fx_confetti_sky");
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_NE(cache.get("ui_veil"), nullptr);
    EXPECT_EQ(cache.count(), 2u);
    cache.get("ui_veil");
    EXPECT_EQ(cache.count(), 2u) << "drawn again in the same scene: kept";
}

// An advert closed or a popup put away: its big picture goes once no frame
// has drawn it for a while, and comes back as it was when it shows again.
TEST_F(TextureMemory, ABigPictureNothingDrawsForAWhileGoesAndComesBack) {
    engine.registry().add("Advert", [](Scene& s) {
        s.create("cam").addComponent<Camera>().setOrthographicSize(3.6f);
        s.create("advert").addComponent<SpriteRenderer>("ad_rewarded");
        s.create("veil").addComponent<SpriteRenderer>("ui_veil");
    });
    loadAndDraw("Advert");
    const RgbImage shown = display->readPixels();
    auto* advert = engine.scene().find("advert")->getComponent<SpriteRenderer>();
    const auto frames = [&](std::uint64_t n) {
        for (std::uint64_t i = 0; i < n; ++i) {
            display->requestFrame();
            engine.step(1.0 / 60);
        }
    };
    advert->setEnabled(false);
    frames(TextureCache::kIdleFrames);
    EXPECT_EQ(display->textures().count(), 2u) << "put away only a moment: kept";
    frames(2);
    EXPECT_EQ(display->textures().count(), 1u) << "the small picture stays";
    advert->setEnabled(true);
    frames(1);
    EXPECT_EQ(display->textures().count(), 2u);
    EXPECT_TRUE(display->readPixels().bytes == shown.bytes);
}

// A room wider than the screen, in pictures side by side: the one the
// camera has left behind goes after a while, and is there again as soon as
// the camera comes back to it.
TEST_F(TextureMemory, APictureOutOfViewGoesAndComesBackInView) {
    engine.registry().add("Wide", [](Scene& s) {
        s.create("cam").addComponent<Camera>().setOrthographicSize(3.6f);
        s.create("here").addComponent<SpriteRenderer>("ad_rewarded");
        Object& there = s.create("there");
        there.transform().setPosition({40, 0, 0});
        there.addComponent<SpriteRenderer>("menu_bg");
    });
    loadAndDraw("Wide");
    const RgbImage shown = display->readPixels();
    Object& cam = *engine.scene().find("cam");
    const auto frames = [&](std::uint64_t n) {
        for (std::uint64_t i = 0; i < n; ++i) {
            display->requestFrame();
            engine.step(1.0 / 60);
        }
    };
    EXPECT_EQ(display->textures().count(), 1u) << "out of view from the start: never made";
    const float z = cam.transform().position().z;
    cam.transform().setPosition({40, 0, z});
    frames(1);
    EXPECT_EQ(display->textures().count(), 2u);
    frames(TextureCache::kIdleFrames + 2);
    EXPECT_EQ(display->textures().count(), 1u) << "the picture left behind went";
    cam.transform().setPosition({0, 0, z});
    frames(1);
    EXPECT_TRUE(display->readPixels().bytes == shown.bytes) << "back as it was";
    // Just out of view, and then turned so that a corner reaches in.
    Object& there = *engine.scene().find("there");
    there.transform().setPosition({13.3f, 0, 0});
    frames(TextureCache::kIdleFrames + 2);
    EXPECT_EQ(display->textures().count(), 1u);
    there.transform().setRotation(30);
    frames(1);
    EXPECT_EQ(display->textures().count(), 2u) << "a corner in view is drawn";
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

// A picture file decodes to its own pixels, and every fully transparent
// pixel takes the mean colour of its neighbours that are not fully
// transparent, so that filtering at an edge does not darken it.
TEST(TextureDecode, EmptyPixelsTakeTheirNeighboursColourAndNothingElseChanges) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("tt-texture-decode-" + std::to_string(::getpid()));
    fs::create_directories(root / "art");
    using Px = std::array<int, 4>;
    const Px red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 128}, none{0, 0, 0, 0};
    const Px file[3][3] = {{red, none, blue}, {none, none, none}, {none, green, none}};
    const Px want[3][3] = {{red, {127, 0, 127, 0}, blue},
                           {{127, 127, 0, 0}, {85, 85, 85, 0}, {0, 127, 127, 0}},
                           {{0, 255, 0, 0}, green, {0, 255, 0, 0}}};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(file[y][x][c]);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, (root / "art" / "edges.png").c_str()), 0);
    SDL_FreeSurface(s);
    // An opaque picture without an alpha channel comes out opaque RGBA.
    RgbImage rgb{2, 1, {10, 20, 30, 200, 100, 50}};
    ASSERT_TRUE(ImageCodec::savePng(rgb, (root / "art" / "solid.png").string()));
    AssetPaths::setRoot(root.string());
    Textures::clear();

    const SDL_Surface* edges = Textures::pixels("edges");
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(edges->format->format, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto* p =
                static_cast<const std::uint8_t*>(edges->pixels) + y * edges->pitch + x * 4;
            EXPECT_EQ((Px{p[0], p[1], p[2], p[3]}), want[y][x]) << "pixel " << x << "," << y;
        }
    }
    EXPECT_FALSE(Textures::get("edges").opaque);

    const SDL_Surface* solid = Textures::pixels("solid");
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(solid->format->format, SDL_PIXELFORMAT_RGBA32);
    const auto* q = static_cast<const std::uint8_t*>(solid->pixels);
    EXPECT_EQ((Px{q[0], q[1], q[2], q[3]}), (Px{10, 20, 30, 255}));
    EXPECT_EQ((Px{q[4], q[5], q[6], q[7]}), (Px{200, 100, 50, 255}));
    EXPECT_TRUE(Textures::get("solid").opaque);

    Textures::clear();
    AssetPaths::setRoot("");
    fs::remove_all(root);
}

// A picture big enough to go to the renderer in bands of rows ends up the
// same texture as one decoded whole: its empty pixels bled across the bands'
// edges as within them, its opacity known once drawn. A file cut short
// part way is an error and draws the placeholder.
TEST(TextureDecode, ABigPictureSentInBandsIsTheTextureDecodedWhole) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("tt-texture-bands-" + std::to_string(::getpid()));
    fs::create_directories(root / "art");
    const int w = 1100, h = 520;  // nine bands
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Empty stripes across every band edge, and a scatter of holes.
            const bool empty =
                (y % 64 == 63 || y % 64 == 0) ? x % 3 != 0 : (x * 7 + y * 13) % 11 == 0;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = empty ? 0 : static_cast<std::uint8_t>(128 + (x + y) % 128);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, (root / "art" / "wide.png").c_str()), 0);
    SDL_FreeSurface(s);
    RgbImage solid{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3, 90)};
    ASSERT_TRUE(ImageCodec::savePng(solid, (root / "art" / "solid_wide.png").string()));
    {
        const auto whole = fs::file_size(root / "art" / "wide.png");
        fs::copy_file(root / "art" / "wide.png", root / "art" / "cut.png");
        fs::resize_file(root / "art" / "cut.png", whole / 2);
    }
    AssetPaths::setRoot(root.string());
    Textures::clear();

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    auto shown = [&](SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, t, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        const auto* px = static_cast<const std::uint8_t*>(out->pixels);
        return std::vector<std::uint8_t>(px, px + static_cast<std::size_t>(out->pitch) * h);
    };
    {
        TextureCache cache(sdl);
        for (const char* name : {"wide", "solid_wide"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Textures::pixelBytes(), 0u) << "measured, not decoded";
            const auto banded = shown(cache.get(name));
            EXPECT_EQ(Textures::pixelBytes(), 0u) << "nothing decoded beside the texture";
            const bool opaque = Textures::get(name).opaque;
            SDL_Texture* made = SDL_CreateTextureFromSurface(sdl, Textures::pixels(name));
            EXPECT_TRUE(shown(made) == banded);
            EXPECT_EQ(Textures::get(name).opaque, opaque);
            SDL_DestroyTexture(made);
            Textures::releasePixels(name);
        }
        EXPECT_FALSE(Textures::get("wide").opaque);
        EXPECT_TRUE(Textures::get("solid_wide").opaque);
        EXPECT_NE(cache.get("cut"), nullptr) << "a placeholder at worst";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(out);
    Textures::clear();
    AssetPaths::setRoot("");
    fs::remove_all(root);
}

}  // namespace
