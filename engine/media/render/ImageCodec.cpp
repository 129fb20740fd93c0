/*
 * Writes RgbImages as PNG or JPEG and reads pictures back as plain RGB. The saving calls end in
 * save, which takes a full path, or saveInto, which takes a folder and a name; both wrap the
 * pixels in a borrowed SDL surface and run the encoder inside a callback given to SafeFile. The
 * async forms move their arguments into a worker and make the blocking call there. load goes the
 * other way, through a four-channel surface whose alpha darkens the colours.
 */
#include "engine/media/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/SafeFile.h"

namespace engine {

namespace {

// Wraps the image's bytes without copying; the surface must not outlive it.
SDL_Surface* wrap(const RgbImage& image) {
    // Rows are packed without padding: a 4x2 image needs 4 * 2 * 3 = 24 bytes, 12 to a row. A
    // shorter buffer is refused, since the encoder would read past its end.
    if (image.empty() ||
        image.bytes.size() < static_cast<std::size_t>(image.width) * image.height * 3) {
        return nullptr;
    }
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.bytes.data()),
                                              image.width, image.height, 24, image.width * 3,
                                              SDL_PIXELFORMAT_RGB24);
}

bool save(const RgbImage& image, const std::string& path, int quality, bool png) {
    SDL_Surface* s = wrap(image);
    if (!s) {
        Log::error("image: nothing to save to " + path + " (empty or short image)");
        return false;
    }
    // Through a new file renamed into place: a link planted where the picture
    // goes is replaced, never followed, and no half-written picture remains.
    std::string codecError;
    std::string why;
    const bool ok = SafeFile::writeReplacing(
        path,
        [&](const std::string& temp) {
            const int rc = png ? IMG_SavePNG(s, temp.c_str())
                               : IMG_SaveJPG(s, temp.c_str(), std::clamp(quality, 1, 100));
            // Copied at once, since a later SDL call may overwrite the message.
            if (rc != 0) codecError = IMG_GetError();
            return rc == 0;
        },
        why);
    // The surface only borrowed the pixels, so freeing it leaves the image's bytes alone.
    SDL_FreeSurface(s);
    if (!ok) {
        Log::error("image: cannot write " + path + ": " + (codecError.empty() ? why : codecError));
        return false;
    }
    return true;
}

bool saveInto(const RgbImage& image, const std::string& folder, const std::string& name,
              int quality, bool png) {
    SDL_Surface* s = wrap(image);
    if (!s) {
        Log::error("image: nothing to save to " + folder + "/" + name + " (empty or short image)");
        return false;
    }
    std::string codecError;
    std::string why;
    const bool ok = SafeFile::writeIntoFolder(
        folder, name,
        [&](std::FILE* file) {
            // SDL_FALSE keeps the FILE open when the stream is closed, so closing the file is left
            // to the code that passed it in.
            SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
            if (!out) {
                codecError = SDL_GetError();
                return false;
            }
            // The 0 tells SDL_image not to free the stream; it is closed once below, whether or
            // not encoding worked.
            const int rc = png ? IMG_SavePNG_RW(s, out, 0)
                               : IMG_SaveJPG_RW(s, out, 0, std::clamp(quality, 1, 100));
            if (rc != 0) codecError = IMG_GetError();
            SDL_RWclose(out);
            return rc == 0;
        },
        why);
    SDL_FreeSurface(s);
    if (!ok) {
        Log::error("image: cannot write " + folder + "/" + name + ": " +
                   (codecError.empty() ? why : codecError + " (" + why + ")"));
        return false;
    }
    return true;
}

}  // namespace

bool ImageCodec::savePngInto(const RgbImage& image, const std::string& folder,
                             const std::string& name) {
    // The PNG branch ignores quality, so the 0 has no effect.
    return saveInto(image, folder, name, 0, true);
}

bool ImageCodec::saveJpegInto(const RgbImage& image, const std::string& folder,
                              const std::string& name, int quality) {
    return saveInto(image, folder, name, quality, false);
}

bool ImageCodec::savePng(const RgbImage& image, const std::string& path) {
    return save(image, path, 0, true);
}

bool ImageCodec::saveJpeg(const RgbImage& image, const std::string& path, int quality) {
    return save(image, path, quality, false);
}

std::future<bool> ImageCodec::savePngAsync(RgbImage image, std::string path) {
    // The worker owns the image and path, so the caller's may go away. A future from std::async
    // waits in its destructor: dropping the result blocks until the save has ended.
    return std::async(std::launch::async, [image = std::move(image), path = std::move(path)] {
        return savePng(image, path);
    });
}

std::future<bool> ImageCodec::saveJpegAsync(RgbImage image, std::string path, int quality) {
    return std::async(std::launch::async, [image = std::move(image), path = std::move(path),
                                           quality] { return saveJpeg(image, path, quality); });
}

std::optional<RgbImage> ImageCodec::load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        Log::error("image: cannot read " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    // Gives one layout whatever the file held: R, G, B, A in memory order on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return std::nullopt;
    RgbImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.bytes.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        // pitch may be more than w * 4, so rows are stepped by it.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p = row + x * 4;
            std::uint8_t* q = &out.bytes[(static_cast<std::size_t>(y) * out.width + x) * 3];
            // A channel of 200 at alpha 128 becomes 25600 / 255 = 100, and alpha 0 gives black.
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(p[c] * p[3] / 255);
        }
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
