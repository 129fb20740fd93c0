/*
 * Opens SDL_ttf fonts on demand and keeps a bounded number of them, keyed by pixel size and
 * outline. FontCache::get starts the library if needed, looks the key up, and on a miss closes the
 * least recently requested fonts before opening a new one. One function-local table owns every
 * open font and closes them at exit.
 */
#include "engine/media/ui/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/platform/Log.h"

#ifndef TT_DEFAULT_FONT
#define TT_DEFAULT_FONT "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
#endif

namespace engine {

namespace {
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Closed at exit, so that the fonts' memory is given back cleanly.
struct FontTable {
    struct Open {
        TTF_Font* font = nullptr;
        // The value of the asks counter at the latest request, so the smallest number marks the
        // font left unused longest.
        std::uint64_t lastAsked = 0;
    };
    std::map<std::pair<int, int>, Open> fonts;
    std::uint64_t asks = 0;
    // Fonts must be closed before TTF_Quit shuts the library down.
    ~FontTable() {
        for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
        if (TTF_WasInit()) TTF_Quit();
    }
    // Closes the font asked for longest ago.
    void closeOldest() {
        auto oldest = std::min_element(
            fonts.begin(), fonts.end(),
            [](const auto& a, const auto& b) { return a.second.lastAsked < b.second.lastAsked; });
        if (oldest == fonts.end()) return;
        TTF_CloseFont(oldest->second.font);
        fonts.erase(oldest);
    }
};

FontTable& table() {
    static FontTable t;
    return t;
}

bool readable(const char* path) {
    SDL_RWops* f = SDL_RWFromFile(path, "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}
}  // namespace

const std::string& FontCache::fontPath() {
    // Chosen once, on the first call, so the missing font is logged at most once and the path
    // stays the same for the whole run.
    static const std::string path = [] {
        if (readable(TT_DEFAULT_FONT)) return std::string(TT_DEFAULT_FONT);
        Log::error(std::string("font ") + TT_DEFAULT_FONT + " missing; using " + kFallbackFont);
        return std::string(kFallbackFont);
    }();
    return path;
}

TTF_Font* FontCache::get(int pixelSize, int outline) {
    FontTable& t = table();
    auto& fonts = t.fonts;
    // Shared by both failures below: after either one is logged, later failures return nullptr
    // silently, though each call tries again.
    static bool failed = false;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!failed) Log::error(std::string("fonts: cannot start SDL_ttf: ") + TTF_GetError());
        failed = true;
        return nullptr;
    }
    // Clamping comes before the key is built, so sizes 0 and 1 share one entry, and 1500 is stored
    // as 1000.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_pair(pixelSize, outline);
    if (auto it = fonts.find(key); it != fonts.end()) {
        it->second.lastAsked = ++t.asks;
        return it->second.font;
    }
    while (fonts.size() >= kOpenFonts) t.closeOldest();
    // Room was made first, so the table never exceeds kOpenFonts. Closing a font invalidates
    // pointers to it from earlier calls, which is why callers must not keep them.
    TTF_Font* f = TTF_OpenFont(fontPath().c_str(), pixelSize);
    if (!f) {
        if (!failed) Log::error("fonts: cannot open " + fontPath() + ": " + TTF_GetError());
        failed = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The outline is set once on the font itself, which is why the key includes it.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts[key] = {f, ++t.asks};
    return f;
}

std::size_t FontCache::openCount() {
    return table().fonts.size();
}

}  // namespace engine
