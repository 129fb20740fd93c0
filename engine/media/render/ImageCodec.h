#pragma once

#include <future>
#include <optional>
#include <string>

#include "engine/media/render/RgbImage.h"

namespace engine {

// PNG and JPEG files from RgbImages. PNG encoding of a full frame takes tens
// of milliseconds, so the async forms run it on a worker thread.
class ImageCodec {
public:
    static bool savePng(const RgbImage& image, const std::string& path);
    // quality 1..100, clamped.
    static bool saveJpeg(const RgbImage& image, const std::string& path, int quality = 90);
    // Into `folder` under `name` only, never through a link (see
    // SafeFile::writeIntoFolder); false, with the reason logged, on failure.
    static bool savePngInto(const RgbImage& image, const std::string& folder,
                            const std::string& name);
    static bool saveJpegInto(const RgbImage& image, const std::string& folder,
                             const std::string& name, int quality = 90);
    static std::future<bool> savePngAsync(RgbImage image, std::string path);
    static std::future<bool> saveJpegAsync(RgbImage image, std::string path, int quality = 90);
    // Any format SDL_image reads, flattened onto black; nullopt (logged) on failure.
    static std::optional<RgbImage> load(const std::string& path);
};

}  // namespace engine
