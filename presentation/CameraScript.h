#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/RgbImage.h"

namespace engine {
template <class T>
class FieldTable;
class Button;
class Camera;
}  // namespace engine

namespace tidy {

// The photo at the end of the dress-up. The camera button flashes the
// screen, hides the controls, draws the scene through this object's camera
// into an off-screen picture of a fixed size and shows it in a frame that
// shrinks and tilts; then the controls come back (all but the camera
// button) and the scene's controller, found on the main camera, carries on.
// Each photo is also kept as a picture file in the screenshots folder of
// the game's data folder; a disk that refuses it is logged, and the photo
// still shows.
class CameraScript : public engine::Component {
public:
    enum class Format : std::int32_t { RAW, JPG, PNG, PPM };

    static constexpr const char* kCameraButtonName = "CameraButton";
    static constexpr float kFrameScale = 0.7f;
    static constexpr float kFrameTilt = 15;
    static constexpr int kPhotoOrder = 1000;

    std::int32_t captureWidth = 1280;
    std::int32_t captureHeight = 720;
    // The largest scale the photo shows at in its frame for more than a
    // moment: the kept file has every pixel, the picture on screen only as
    // many as that scale needs.
    float shownScale = 1;
    std::vector<engine::Handle<engine::Object>> hideObjects;
    engine::Handle<engine::Object> frame;
    bool optimizeForManyScreenshots = true;
    Format format = Format::PPM;
    std::string folder;
    std::optional<engine::RgbImage> screenShot;
    std::int32_t counter = 0;
    engine::AudioClip CameraPicClickSound;
    engine::Handle<engine::Camera> myCamera;
    std::string photoTexture;  // the sprite of the latest photo
    engine::Handle<engine::Button> forClicking;
    engine::Handle<engine::Object> Flash;
    engine::Handle<engine::Object> settingButton;

    void TakeScreenShot();
    // Sets up the folder on the first capture and numbers this one: the
    // photo's path inside the folder.
    std::string UniqueFilename(int width, int height);
    void ScreenShotEffect();

    // "png" for PNG, and so on.
    static std::string extension(Format f);
    // The bytes a PPM file would start with for a picture of this size.
    static std::string ppmHeader(int width, int height);

    static void declareFields(engine::FieldTable<CameraScript>& t);

protected:
    void start() override;
    // The photo's pixels go with the scene.
    void onDestroy() override;

private:
    void keep(const engine::RgbImage& image, const std::string& path) const;
    void settled();

    bool capturing_ = false;
};

}  // namespace tidy
