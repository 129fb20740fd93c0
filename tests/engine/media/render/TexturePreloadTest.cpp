#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/media/render/Textures.h"

using namespace engine;

namespace {

struct Made {
    Textures::Entry entry;
    std::vector<std::uint8_t> pixels;
};

Made take(const std::string& name) {
    Made m;
    // Read first: until then a big picture is only measured.
    SDL_Surface* s = Textures::pixels(name);
    m.entry = Textures::get(name);
    if (s) {
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            m.pixels.insert(m.pixels.end(), row, row + s->w * 4);
        }
    }
    return m;
}

}  // namespace

// A picture read on a worker thread ahead of its frame is the one get()
// makes on the spot: an opaque background read at another zoom than 1, a
// button with transparent edges (their colour bled in), and a name with no
// file, which still gets its placeholder.
TEST(TexturePreload, APictureReadAheadEqualsOneReadOnTheSpot) {
    const std::vector<std::string> names = {"menu_bg", "ui_btn_round_sky", "no_such_picture"};
    std::vector<Made> onTheSpot;
    Textures::clear();
    for (const auto& n : names) onTheSpot.push_back(take(n));

    Textures::clear();
    Textures::preload(names);
    Textures::preload(names);  // asked again while being read: read once
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const Made ahead = take(names[i]);
        const Made& spot = onTheSpot[i];
        EXPECT_EQ(ahead.entry.width, spot.entry.width);
        EXPECT_EQ(ahead.entry.height, spot.entry.height);
        EXPECT_EQ(ahead.entry.opaque, spot.entry.opaque);
        EXPECT_EQ(ahead.entry.missing, spot.entry.missing);
        EXPECT_EQ(ahead.entry.fromFile, spot.entry.fromFile);
        EXPECT_TRUE(ahead.pixels == spot.pixels);
    }
    EXPECT_EQ(onTheSpot[0].entry.width, 1280) << "the background keeps its own size";
    EXPECT_TRUE(onTheSpot[0].entry.opaque);
    EXPECT_FALSE(onTheSpot[1].entry.opaque);
    EXPECT_TRUE(onTheSpot[2].entry.missing);
    Textures::clear();
}

// Pictures still being read when the frame that reads them is done with are
// all in the table, and their pixels can be let go as any others.
TEST(TexturePreload, FinishingTakesEveryPictureStillBeingRead) {
    Textures::clear();
    Textures::preload({"menu_bg", "ui_btn_round_sky"});
    Textures::finishPreload();
    EXPECT_GT(Textures::pixelBytes(), 1523u * 857u * 4u);
    Textures::releaseAllPixels();
    EXPECT_EQ(Textures::pixelBytes(), 0u);
    EXPECT_EQ(Textures::get("menu_bg").height, 720);
    Textures::clear();
}

// A scene lays itself out by its pictures' sizes, which only measures them:
// those are still read ahead.
TEST(TexturePreload, APictureMeasuredByTheLayoutIsStillReadAhead) {
    Textures::clear();
    EXPECT_EQ(Textures::get("menu_bg").height, 720);
    EXPECT_EQ(Textures::pixelBytes(), 0u) << "measured, not read";
    Textures::preload({"menu_bg"});
    Textures::finishPreload();
    EXPECT_EQ(Textures::pixelBytes(), 1523u * 857u * 4u);
    EXPECT_TRUE(Textures::get("menu_bg").opaque);
    EXPECT_EQ(Textures::get("menu_bg").height, 720);
    Textures::clear();
}
