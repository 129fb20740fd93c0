#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/render/RgbImage.h"

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// 9-slice borders in sprite pixels.
struct SpriteBorders {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SpriteBorders&) const = default;
};

// Every sprite's size, borders and pixels, loaded by stem from
// <asset dir>/art/NAME.png on first use; a picture rasterised at another
// zoom than 1 (listed in art/raster-zoom.txt) keeps the size it was drawn
// at. A missing name logs once and gets a
// magenta placeholder so that the gap is plain to see on screen and nothing
// crashes. Once the renderer holds a copy, a file's decoded pixels are let go
// and read again only if something asks for them; pictures made in code
// (a photo) keep theirs, having no file to come back from.
class Textures {
public:
    struct Entry {
        SDL_Surface* surface = nullptr;  // RGBA, straight alpha; null once let go
        // The picture's own size in pixels, which sizes it in the world. The
        // pixels may be more or fewer: the build rasterises each picture at
        // the largest scale the game draws it at (art/raster-zoom.txt).
        int width = 0;
        int height = 0;
        std::uint64_t generation = 0;  // changes when the pixels are replaced
        SpriteBorders borders;
        bool missing = false;
        // Every pixel fully opaque: drawn without blending. Known once the
        // pixels have been read: a big picture's when it is first drawn.
        bool opaque = false;
        bool fromFile = false;  // its pixels can be read again
    };

    static const Entry& get(std::string_view name);
    // Starts reading the named pictures not read yet, several at a time on
    // worker threads, so that a scene's first frame does not decode them one
    // by one. get() waits for the one it asks for; each ends up exactly as
    // get() would have made it, and one that cannot be read is left for
    // get() to report.
    static void preload(const std::vector<std::string>& names);
    // Waits for every picture still being read.
    static void finishPreload();
    // The pixels, read again from the file when they were let go.
    static SDL_Surface* pixels(std::string_view name);
    // A picture from a file whose pixels are not held, a band of rows at
    // a time as it is read, bled as pixels() would give it: `begin` gets its
    // size in pixels and says whether to go on; `band` gets the rows' box
    // and their RGBA pixels. False for any other picture, or when `begin`
    // refuses or the file fails part way (logged): pixels() reads it whole.
    using BandSink = std::function<void(const SDL_Rect& rows, const void* pixels, int pitch)>;
    static bool sendInBands(std::string_view name, const std::function<bool(int, int)>& begin,
                            const BandSink& band);
    // Lets a file's decoded pixels go (the renderer has its own copy).
    static void releasePixels(std::string_view name);
    static void releaseAllPixels();
    // Bytes of decoded pixels held now (tests, figures).
    static std::size_t pixelBytes();
    static bool exists(std::string_view name);
    // Adds or replaces a sprite from pixels (a photo, a read-back frame).
    // With `shrink` above 1 it keeps one pixel for each shrink x shrink
    // block, their mean, and still has the image's own size: for a picture
    // never shown larger than 1 / shrink of it.
    static void addImage(const std::string& name, const RgbImage& image, int shrink = 1);
    // Forgets a picture made in code once nothing will draw it again (a
    // photo when its scene goes), so that its pixels do not stay for the run.
    static void remove(std::string_view name);
    static void setBorders(std::string_view name, SpriteBorders borders);
    // Drops everything (tests, a changed asset folder).
    static void clear();
};

}  // namespace engine
