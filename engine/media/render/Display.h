#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Vec2.h"
#include "engine/media/render/DrawList.h"
#include "engine/media/render/Overlay.h"
#include "engine/media/render/RgbImage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Camera;
class Scene;
class Painter;
class FrameRedraw;
class TextureCache;

// Owns the window (none when headless) and the renderer, and draws each
// frame: the world through the main camera, then every canvas, then the
// overlay. Headless, it draws with the software renderer into a surface of
// the logical size, so that screenshots work without a screen.
class Display : public EngineModule {
public:
    struct Options {
        bool headless = true;
        int width = 1280;  // the landscape logical size
        int height = 720;
        std::string title = "Tidy Trip";
        // A picture for the window's icon, for desktops that show one; none
        // when empty or unreadable.
        std::string iconFile;
        // The window comes at once and the renderer with openRenderer(),
        // so that the first scene can be built and its pictures read while
        // the renderer is made.
        bool rendererLater = false;
    };
    enum class Orientation { Landscape, Portrait };

    explicit Display(Options options);
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Null when no display exists (pure logic tests).
    static Display* instance();
    // Draws the canvases over the world; the UI layer above this one sets
    // it when its first canvas is made.
    using UiPass = void (*)(Painter& painter, const Scene& scene);
    static void setUiPass(UiPass pass) { uiPass_ = pass; }
    // Adds the names of the pictures the canvases draw, so that a new
    // scene's pictures are read together before its first frame.
    using UiPictures = void (*)(const Scene& scene, std::vector<std::string>& names);
    static void setUiPictures(UiPictures list) { uiPictures_ = list; }
    // The logical screen size in pixels; 1280 x 720 when no display exists.
    static Vec2 logicalSize();
    // Bumped whenever a renderer is made, so that cached textures know to
    // rebuild.
    static std::uint64_t rendererGeneration();

    // Makes the renderer, when the options put it off.
    void openRenderer();

    void setOrientation(Orientation o);
    Orientation orientation() const { return orientation_; }
    bool headless() const { return window_ == nullptr; }
    // Output pixels per logical pixel (above 1 on high-DPI screens).
    float outputScale() const;

    void render() override;
    // The last scene's pictures go once the new one has drawn a frame.
    void sceneLoaded() override;
    // Draws the current frame into the renderer without showing it.
    void draw();
    // Headless: draw the next frame at its render step, as a window would,
    // and let readPixels return that frame.
    void requestFrame() { frameRequested_ = true; }
    // The next render step draws nothing (a frame that only catches up on
    // time, followed at once by one that is shown).
    void skipNextFrame() { skipNext_ = true; }
    // Window events from the app loop: F11 toggles fullscreen.
    void handleEvent(const SDL_Event& event);
    void toggleFullscreen();
    // False while the window is hidden or minimised: nothing is drawn then.
    bool visible() const { return visible_; }
    // The display's refresh rate in Hz; 60 when it is unknown.
    double refreshRate() const;
    // Frames shown in the window (headless: frames drawn), since start.
    std::uint64_t framesShown() const { return framesShown_; }
    // With a window: a frame that looks as the last one did is not drawn,
    // and where the window keeps its pixels only what changed is. Off, every
    // frame is drawn whole (a fixed frame time: runs that record or compare).
    void setPartialRedraw(bool on) { partial_ = on; }
    // Whether the window still holds its last frame after showing it
    // (found out when its renderer is made).
    bool keepsPixels() const { return keepsPixels_; }
    // The current frame's draws, written down and not drawn.
    DrawList record();

    // The current frame, drawn now.
    RgbImage readPixels();
    bool savePng(const std::string& path);
    bool saveJpeg(const std::string& path, int quality = 90);
    std::future<bool> savePngAsync(const std::string& path);
    // The world as `camera` sees it, drawn off screen at w x h.
    RgbImage renderToImage(Camera& camera, int width, int height);

    Overlay& overlay() { return overlay_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    TextureCache& textures() const { return *textures_; }

private:
    void createRenderer();
    void destroyRenderer();
    void drawFrame(Painter& painter, bool withScreen);
    bool probeKeepsPixels();
    // Lets the last scene's pictures go once the new one has drawn.
    void afterDraw();
    // TT_CHECK_REDRAW=1: every partly drawn frame is compared with the
    // same frame drawn whole, and a difference is logged (slow).
    void checkPartialFrame();
    void collectOverlay();
    Vec2 currentLogical() const;

    Options options_;
    Orientation orientation_ = Orientation::Landscape;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FrameRedraw> redraw_;
    DrawList frame_;  // reused from frame to frame
    Overlay overlay_;
    std::vector<Overlay::Command> overlayShown_;  // this frame's, drawn on demand
    bool frameRequested_ = false;
    bool frameDrawn_ = false;  // headless: drawn at this frame's render step
    bool visible_ = true;
    bool skipNext_ = false;
    bool exposed_ = false;  // the window changed: drawn even while resting
    bool releaseAfterDraw_ = false;
    bool partial_ = false;
    bool keepsPixels_ = false;
    bool checkParts_ = false;
    // Frames drawn whole after the window changes size or shows again.
    static constexpr int kWholeAfterChange = 3;
    int outputW_ = 0, outputH_ = 0;
    std::uint64_t partsChecked_ = 0;
    std::uint64_t framesShown_ = 0;
    bool vsyncDue_ = false;  // turned on once the first frame is shown
    static inline UiPass uiPass_ = nullptr;
    static inline UiPictures uiPictures_ = nullptr;
};

}  // namespace engine
