#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open fonts by pixel size and outline width, kept for the process. The
// game's font is Andika; when it is missing DejaVu Sans stands in (logged).
class FontCache {
public:
    // nullptr (logged once) when no font at all can be opened.
    static TTF_Font* get(int pixelSize, int outline = 0);
    static const std::string& fontPath();
};

}  // namespace engine
