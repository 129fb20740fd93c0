#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/media/ui/FontCache.h"

using namespace engine;

namespace {

int heightOf(TTF_Font* font) {
    int w = 0, h = 0;
    return font && TTF_SizeUTF8(font, "Tidy", &w, &h) == 0 ? h : -1;
}

// A popup growing in asks for every size on its way, with and without an
// outline: only the most recent fonts stay open, and a size asked for again
// comes back as good as the first time.
TEST(FontCache, AGrowingPopupKeepsOnlyTheRecentFontsOpen) {
    const int first = heightOf(FontCache::get(30));
    ASSERT_GT(first, 0);
    for (int size = 1; size <= 80; ++size) {
        ASSERT_NE(FontCache::get(size), nullptr);
        ASSERT_NE(FontCache::get(size, 2), nullptr);
        EXPECT_LE(FontCache::openCount(), FontCache::kOpenFonts);
    }
    EXPECT_EQ(heightOf(FontCache::get(30)), first);

    // The font just asked for survives the next one being opened.
    TTF_Font* plain = FontCache::get(41);
    TTF_Font* outlined = FontCache::get(41, 3);
    EXPECT_EQ(heightOf(plain), heightOf(FontCache::get(41)));
    EXPECT_NE(plain, outlined);
}

}  // namespace
