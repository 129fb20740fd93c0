/*
 * Takes a photo in one chain: TakeScreenShot hides the controls, renders, saves and registers the
 * sprite, ScreenShotEffect puts it in the frame and starts the tweens, and settled restores the
 * controls and tells the scene's handler. The capturing_ flag spans the whole chain, so each path
 * has to end in settled or later presses are ignored. A failed render or save does not break the
 * chain.
 */
#include "presentation/CameraScript.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/ImageCodec.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/Textures.h"
#include "engine/media/ui/Button.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scenefile/FieldTable.h"
#include "presentation/PhotoSettledHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {
// Whole steps only, so that each pixel shown is the mean of a square.
int shrinkFor(float shownScale) {
    // A scale that is not a number, not positive, or 1 and above leaves the picture at full size.
    if (!std::isfinite(shownScale) || shownScale <= 0 || shownScale >= 1) return 1;
    // A scale of 0.3 gives 3.33 and so 3, which leaves slightly more pixels than needed rather
    // than too few. The small addition keeps a quotient that rounding left just under a whole
    // number, such as 2.9999, from dropping to 2.
    return static_cast<int>(std::floor(1 / shownScale + 1e-3f));
}

// One picture for the photo, replaced by each capture: the frame always
// shows the latest, and no earlier photo is kept in memory.
constexpr const char* kPhotoSprite = "camera_photo";

}  // namespace

void CameraScript::start() {
    if (auto* cam = object().getComponent<engine::Camera>()) myCamera = engine::Handle(cam);
}

void CameraScript::onDestroy() {
    // The name is set only once a picture has been registered, so a scene left without a photo has
    // nothing to remove.
    if (!photoTexture.empty()) engine::Textures::remove(photoTexture);
}

std::string CameraScript::extension(Format f) {
    switch (f) {
        case Format::RAW:
            return "raw";
        case Format::JPG:
            return "jpg";
        case Format::PNG:
            return "png";
        case Format::PPM:
            // Leaves the switch for the shared return below, which also covers a value outside the
            // listed formats.
            break;
    }
    return "ppm";
}

std::string CameraScript::ppmHeader(int width, int height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

std::string CameraScript::UniqueFilename(int width, int height) {
    const std::string ext = extension(format);
    // Runs while no folder is set, which makes the counting a one-time step. A folder given in the
    // scene is used as it stands, with the counter as it is.
    if (folder.empty()) {
        engine::Platform& platform = engine::Platform::current();
        folder = platform.dataFolder() + "/screenshots";
        platform.createFolder(folder);
        const std::string pattern =
            "screen_" + std::to_string(width) + "x" + std::to_string(height) + "*." + ext;
        counter = static_cast<std::int32_t>(platform.listFiles(folder, pattern).size());
    }
    // Counting leaves gaps when a photo was deleted by hand: a number still
    // taken is passed over, so no earlier photo is written over.
    const std::string stem = "screen_" + std::to_string(width) + "x" + std::to_string(height) + "_";
    std::string name;
    // With photos 0, 1 and 3 left after 2 was deleted, the count is 3; that number is taken, so
    // the new photo becomes 4. The counter moves on after each try, so the next capture starts
    // beyond the name returned here.
    do {
        name = stem + std::to_string(counter) + "." + ext;
        ++counter;
    } while (!engine::Platform::current().listFiles(folder, name).empty());
    return folder + "/" + name;
}

void CameraScript::TakeScreenShot() {
    // One photo at a time: a second press during the flash takes none.
    if (capturing_) return;
    // Stays set until settled clears it at the end of the frame's tweens.
    capturing_ = true;
    if (engine::Object* f = Flash.get()) {
        if (auto* anim = f->getComponent<engine::Animator>()) anim->play("FlashAnimation");
    }
    // Has to come before the render below, so that the hidden objects are not drawn into the
    // photo.
    for (auto& h : hideObjects) {
        if (engine::Object* o = h.get()) o->setActive(false);
    }
    engine::Camera* cam = myCamera.get();
    engine::Display* display = engine::Display::instance();
    if (cam && display) {
        screenShot = display->renderToImage(*cam, captureWidth, captureHeight);
    } else {
        engine::Log::error("camera: nothing to take the photo with");
        screenShot.reset();
    }
    const std::string name = UniqueFilename(captureWidth, captureHeight);
    if (screenShot && !screenShot->empty()) {
        keep(*screenShot, name);
        // The file was saved from the full picture just before; only the sprite is reduced. With a
        // shownScale of 0.5 a 1280 by 720 capture is shrunk by 2.
        engine::Textures::addImage(kPhotoSprite, *screenShot, shrinkFor(shownScale));
        photoTexture = kPhotoSprite;
    }
    // Every capture draws a new picture; none outlives its capture here.
    screenShot.reset();
    // Also runs when no picture was made, because settled, reached through it, brings the controls
    // back and allows the next photo.
    ScreenShotEffect();
}

void CameraScript::keep(const engine::RgbImage& image, const std::string& path) const {
    // UniqueFilename joins folder and name with a slash, so one is found, and the last one divides
    // the two even when the folder has several.
    const std::size_t slash = path.rfind('/');
    const std::string dir = path.substr(0, slash);
    const std::string file = path.substr(slash + 1);
    bool ok = false;
    switch (format) {
        case Format::PNG:
            ok = engine::ImageCodec::savePngInto(image, dir, file);
            break;
        case Format::JPG:
            ok = engine::ImageCodec::saveJpegInto(image, dir, file);
            break;
        case Format::RAW:
        case Format::PPM:
            // Prepared, not written: only pictures a family can open are kept.
            return;
    }
    if (ok) {
        engine::Log::info("camera: photo kept as " + path);
    } else {
        engine::Log::error(
            "camera: the photo could not be kept; it shows in its frame all the same");
    }
}

void CameraScript::ScreenShotEffect() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(CameraPicClickSound);
    if (engine::Button* b = forClicking.get()) b->setInteractable(false);
    engine::Object* f = frame.get();
    if (!f) {
        // With no frame there is no tween to wait for, so the chain is finished at once.
        settled();
        return;
    }
    f->setActive(true);
    if (!photoTexture.empty()) {
        engine::Object& photo = object().scene().create("Photo");
        auto& sprite = photo.addComponent<engine::SpriteRenderer>(photoTexture);
        sprite.setPivot({0.5f, 0.5f});
        sprite.setSortingLayer(std::string(engine::Renderer2D::kDefaultLayer));
        sprite.setSortingOrder(kPhotoOrder);
        photo.setParent(f);
        // Set after parenting and as a world position, so the photo is centred on the world's
        // origin wherever the frame stands.
        photo.transform().setPosition({0, 0, 0});
    }
    const float d = GameManager::gameSpeed;
    engine::Tweens::scale(*f, kFrameScale, d).setEase(engine::Ease::OutQuad);
    // Both tweens last the same time, so the callback on this one is enough to mark the end of
    // both. It holds a handle instead of a plain pointer because this component may be gone by
    // then.
    engine::Tweens::rotate(*f, kFrameTilt, d)
        .setEase(engine::Ease::OutQuad)
        .onComplete([h = handleAs<CameraScript>()] {
            if (CameraScript* self = h.get()) self->settled();
        });
}

void CameraScript::settled() {
    for (auto& h : hideObjects) {
        engine::Object* o = h.get();
        // The camera button is told apart by its object name, so renaming it in the scene would
        // bring it back here.
        if (o && o->name() != kCameraButtonName) o->setActive(true);
    }
    if (engine::Object* s = settingButton.get()) {
        if (auto* b = s->getComponent<engine::Button>()) b->setInteractable(true);
    }
    // Cleared before the handler is called, and before the camera check, so a scene without a main
    // camera can still take another photo.
    capturing_ = false;
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    for (const auto& c : main->object().components()) {
        // The handler is an interface and not a component type, so it is found by casting each
        // component in turn; the first match is told and the search ends.
        if (auto* handler = dynamic_cast<PhotoSettledHandler*>(c.get())) {
            handler->photoSettled();
            return;
        }
    }
}

void CameraScript::declareFields(engine::FieldTable<CameraScript>& t) {
    t.field("captureWidth", &CameraScript::captureWidth)
        .field("captureHeight", &CameraScript::captureHeight)
        .field("shownScale", &CameraScript::shownScale)
        .field("hideObjects", &CameraScript::hideObjects)
        .field("frame", &CameraScript::frame)
        .field("optimizeForManyScreenshots", &CameraScript::optimizeForManyScreenshots)
        .enumeration<Format>("format", &CameraScript::format,
                             {{"RAW", Format::RAW},
                              {"JPG", Format::JPG},
                              {"PNG", Format::PNG},
                              {"PPM", Format::PPM}})
        .field("folder", &CameraScript::folder)
        .field("CameraPicClickSound", &CameraScript::CameraPicClickSound)
        .field("forClicking", &CameraScript::forClicking)
        .field("Flash", &CameraScript::Flash)
        .field("settingButton", &CameraScript::settingButton);
    t.method("TakeScreenShot", &CameraScript::TakeScreenShot);
}

}  // namespace tidy
