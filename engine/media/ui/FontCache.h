#pragma once

#include <cstddef>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open fonts by pixel size and outline width. Text is rasterised at the size
// it shows at, so a popup growing in asks for every size on its way; only
// the fonts asked for most recently stay open (each holds its own tables and
// glyph cache), and one asked for again is opened again. A font returned is
// good until the next call. The game's font is Andika; when it is missing
// DejaVu Sans stands in (logged).
class FontCache {
public:
    // How many fonts stay open at most.
    static constexpr std::size_t kOpenFonts = 12;

    // nullptr (logged once) when no font at all can be opened.
    static TTF_Font* get(int pixelSize, int outline = 0);
    static const std::string& fontPath();
    // Fonts open now (tests, figures).
    static std::size_t openCount();
};

}  // namespace engine
