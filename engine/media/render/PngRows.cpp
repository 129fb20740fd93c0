#include "engine/media/render/PngRows.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
constexpr std::size_t kMessageBytes = 200;
}  // namespace

// libpng reports errors by jumping back to the setjmp of the call that met
// them, so every call into it sits in a function with nothing to unwind.
struct PngRows::Reader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[kMessageBytes] = "";

    ~Reader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

namespace {

void onError(png_structp png, png_const_charp message) {
    // The error pointer is the reader's message buffer.
    auto* out = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(out, kMessageBytes, "%s", message ? message : "damaged PNG");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Reads the header and sets the output to 8-bit RGBA; false when the file is
// not an 8-bit, non-interlaced RGB or RGBA PNG.
bool start(png_structp png, png_infop info, std::FILE* file, int& w, int& h, const char*& refusal) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) != 8 ||
        (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        png_get_valid(png, info, PNG_INFO_tRNS)) {
        refusal = "not an 8-bit RGB or RGBA PNG read row by row";
        return false;
    }
    if (type == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    w = static_cast<int>(png_get_image_width(png, info));
    h = static_cast<int>(png_get_image_height(png, info));
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) {
        refusal = "unexpected row size";
        return false;
    }
    return true;
}

bool readRow(png_structp png, std::uint8_t* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, out, nullptr);
    return true;
}

}  // namespace

bool PngRows::measure(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The signature, then the header chunk: its length, "IHDR", the width
    // and the height, big-endian.
    png_byte head[24];
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    if (!read || png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        return false;
    }
    const png_uint_32 w = png_get_uint_32(head + 16), h = png_get_uint_32(head + 20);
    // The most libpng reads on either side unless told otherwise.
    constexpr png_uint_32 kMost = 1000000;
    if (w == 0 || h == 0 || w > kMost || h > kMost) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::unique_ptr<PngRows> PngRows::open(const std::string& path, std::string& error) {
    auto reader = std::make_unique<Reader>();
    reader->file = std::fopen(path.c_str(), "rb");
    if (!reader->file) {
        error = "cannot open " + path;
        return nullptr;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, 8, reader->file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = path + " is not a PNG";
        return nullptr;
    }
    reader->png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, reader->message, onError, onWarning);
    if (reader->png) reader->info = png_create_info_struct(reader->png);
    if (!reader->png || !reader->info) {
        error = "out of memory for a PNG reader";
        return nullptr;
    }
    png_set_sig_bytes(reader->png, 8);
    int w = 0, h = 0;
    const char* refusal = nullptr;
    if (!start(reader->png, reader->info, reader->file, w, h, refusal)) {
        error = path + ": " + (refusal ? refusal : reader->message);
        return nullptr;
    }
    if (w <= 0 || h <= 0) {
        error = path + ": empty picture";
        return nullptr;
    }
    std::unique_ptr<PngRows> rows(new PngRows(std::move(reader)));
    rows->width_ = w;
    rows->height_ = h;
    return rows;
}

PngRows::PngRows(std::unique_ptr<Reader> reader) : reader_(std::move(reader)) {}

PngRows::~PngRows() = default;

bool PngRows::next(std::uint8_t* out, std::string& error) {
    if (readRow(reader_->png, out)) return true;
    error = reader_->message;
    return false;
}

}  // namespace engine
