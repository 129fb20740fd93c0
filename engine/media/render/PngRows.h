#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Reads an 8-bit RGB or RGBA PNG a row at a time as RGBA, so that a big
// picture can go to the renderer without all of its pixels in memory at
// once. Other kinds of PNG (palettes, grey, 16 bits, interlaced) are not
// taken: a whole-image decoder reads those.
class PngRows {
public:
    // A PNG's size in pixels from its header alone, whatever its kind; false
    // for a file that is not a PNG (or cannot be read).
    static bool measure(const std::string& path, int& width, int& height);
    // Null, with the reason, when the file cannot be read this way.
    static std::unique_ptr<PngRows> open(const std::string& path, std::string& error);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The next row, width() * 4 bytes into `out`; false (with the reason) on
    // a damaged or short file.
    bool next(std::uint8_t* out, std::string& error);

private:
    struct Reader;
    explicit PngRows(std::unique_ptr<Reader> reader);

    std::unique_ptr<Reader> reader_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
