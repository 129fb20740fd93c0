#include "engine/media/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/DrawnScales.h"
#include "engine/media/render/FrameRedraw.h"
#include "engine/media/render/ImageCodec.h"
#include "engine/media/render/OverlayDrawer.h"
#include "engine/media/render/Painter.h"
#include "engine/media/render/RenderTargets.h"
#include "engine/media/render/SoftwareRenderer.h"
#include "engine/media/render/SpriteMask.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/render/TextureCache.h"
#include "engine/media/render/Textures.h"
#include "engine/media/render/WorldPass.h"
#include "engine/platform/HeapTrim.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
Display* gDisplay = nullptr;
Vec2 gLogical{1280, 720};
std::uint64_t gGeneration = 0;

void setWindowIcon(SDL_Window* window, const std::string& file) {
    if (file.empty()) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::info("display: no window icon: " + std::string(IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Reads the current target as RGB a band of rows at a time: the GL renderer
// reads through a buffer of its own, which is then a band's size and not a
// whole frame's beside the picture being made.
void readRgb(SDL_Renderer* renderer, int w, int h, std::uint8_t* out) {
    constexpr int kBand = 64;
    for (int y = 0; y < h; y += kBand) {
        const SDL_Rect band{0, y, w, std::min(kBand, h - y)};
        SDL_RenderReadPixels(renderer, &band, SDL_PIXELFORMAT_RGB24,
                             out + static_cast<std::size_t>(y) * w * 3, w * 3);
    }
}
}  // namespace

Display::Display(Options options) : options_(std::move(options)) {
    if (gDisplay) Log::error("display: a second display replaces the first");
    gDisplay = this;
    gLogical = currentLogical();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const char* check = SDL_getenv("TT_CHECK_REDRAW");
    checkParts_ = check && *check && std::string_view(check) != "0";
    if (!options_.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::error(std::string("display: no video, drawing off screen: ") + SDL_GetError());
        } else {
            videoInit_ = true;
            window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                Log::error(std::string("display: no window, drawing off screen: ") +
                           SDL_GetError());
            } else {
                setWindowIcon(window_, options_.iconFile);
            }
        }
    }
    if (!options_.rendererLater || !window_) createRenderer();
}

void Display::openRenderer() {
    if (!textures_) createRenderer();
}

Display::~Display() {
    if (checkParts_) {
        Log::info("display: " + std::to_string(partsChecked_) + " partly drawn frames checked");
    }
    destroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gDisplay == this) {
        gDisplay = nullptr;
        gLogical = {1280, 720};
    }
}

Display* Display::instance() {
    return gDisplay;
}
Vec2 Display::logicalSize() {
    return gLogical;
}
std::uint64_t Display::rendererGeneration() {
    return gGeneration;
}

Vec2 Display::currentLogical() const {
    const float w = static_cast<float>(options_.width), h = static_cast<float>(options_.height);
    return orientation_ == Orientation::Portrait ? Vec2{h, w} : Vec2{w, h};
}

void Display::createRenderer() {
    const Vec2 size = currentLogical();
    if (window_) {
        // Vsync where it is offered, from the first frame shown on: the
        // probe's frames and the first frame need not each wait for a
        // refresh. The frame loop also sleeps to the display's rate, since
        // some drivers present at once regardless.
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        vsyncDue_ = renderer_ && SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE);
        if (renderer_) {
            SDL_RenderSetLogicalSize(renderer_, static_cast<int>(size.x), static_cast<int>(size.y));
        } else {
            Log::error(std::string("display: no window renderer: ") + SDL_GetError());
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!renderer_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) Log::error(std::string("display: no renderer: ") + SDL_GetError());
    }
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(renderer_);
    ++gGeneration;
    FrameRedraw::Options redraw;
    keepsPixels_ = window_ && renderer_ && probeKeepsPixels();
    redraw.keepsPixels = keepsPixels_;
    const bool software = SoftwareRenderer::is(renderer_);
    // SDL's software renderer samples a stretched picture differently when
    // a clip cuts it; GL's scissor leaves every drawn pixel as it was.
    redraw.exactCuts = !software;
    // A driver holds the pictures and draws without big blocks of ours.
    // SDL's software renderer makes a frame-sized block for each stretched
    // picture it blends, every frame: mapped afresh each time, its pages
    // would fault in again 60 times a second, where the allocator's own
    // rule keeps such a block in the heap for the next frame.
    if (renderer_ && !software) HeapTrim::configure();
    redraw_ = std::make_unique<FrameRedraw>(redraw);
}

void Display::checkPartialFrame() {
    // The window's pixels against the same frame drawn whole over them. (An
    // off-screen target will not do: GL rounds edges that fall on a pixel's
    // middle the other way up there.)
    const int w = static_cast<int>(gLogical.x), h = static_cast<int>(gLogical.y);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow != w || oh != h) return;  // scaled output: not comparable pixel for pixel
    std::vector<Uint32> partly(static_cast<std::size_t>(w) * h), whole(partly.size());
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, partly.data(), w * 4);
    redraw_->player().play(renderer_, redraw_->shown(), w, h);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, whole.data(), w * 4);
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < partly.size(); ++i) {
        if (((partly[i] ^ whole[i]) & 0xFFFFFF) && differ++ == 0) first = i;
    }
    ++partsChecked_;
    if (differ) {
        char at[96];
        std::snprintf(at, sizeof at, " (the first at %zu, %zu: %06x, whole %06x)", first % w,
                      first / w, partly[first] & 0xFFFFFF, whole[first] & 0xFFFFFF);
        Log::error("display: a partly drawn frame differs from the whole one in " +
                   std::to_string(differ) + " pixels" + at);
    }
}

bool Display::probeKeepsPixels() {
    // Two near-black frames shown one after the other: a back buffer that
    // survives showing still holds the second. One that is swapped holds the
    // first, or nothing known.
    auto show = [this](Uint8 v) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, v, v, v, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    };
    show(1);
    show(2);
    Uint8 px[4] = {};
    const SDL_Rect corner{0, 0, 1, 1};
    const bool kept =
        SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, px, 4) == 0 &&
        px[0] == 2 && px[1] == 2 && px[2] == 2;
    Log::info(std::string("display: the window ") + (kept ? "keeps" : "does not keep") +
              " its pixels between frames");
    return kept;
}

void Display::destroyRenderer() {
    redraw_.reset();  // its off-screen targets belong to the renderer
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void Display::setOrientation(Orientation o) {
    if (o == orientation_) return;
    orientation_ = o;
    gLogical = currentLogical();
    if (window_) {
        SDL_SetWindowSize(window_, static_cast<int>(gLogical.x), static_cast<int>(gLogical.y));
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(gLogical.x),
                                 static_cast<int>(gLogical.y));
        if (redraw_) redraw_->forget(kWholeAfterChange);
    } else {
        destroyRenderer();
        createRenderer();
    }
}

float Display::outputScale() const {
    if (!window_ || !renderer_) return 1.0f;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Vec2 l = currentLogical();
    return std::max(1.0f, std::min(w / l.x, h / l.y));
}

void Display::drawFrame(Painter& painter, bool withScreen) {
    Camera* cam = Camera::main();
    painter.clear(cam ? cam->backgroundColor() : Color::black());
    if (!Engine::exists()) return;
    const Scene& scene = Engine::instance().scene();
    if (cam) WorldPass::draw(painter, scene, *cam);
    if (!withScreen) return;
    if (uiPass_) uiPass_(painter, scene);
    for (const Overlay::Command& c : overlayShown_) overlay_.push(c);
    overlay_.flush(painter);
}

void Display::collectOverlay() {
    // Overlay hooks run once a frame, drawn or not: the fader moves in them.
    overlayShown_.clear();
    if (!Engine::exists()) return;
    for (OverlayDrawer* d : Engine::instance().scene().findObjectsOfType<OverlayDrawer>()) {
        if (d->enabled()) d->drawOverlay(overlay_);
    }
    overlay_.takeCommands(overlayShown_);  // nothing is drawn yet: draw() may come later, or twice
}

void Display::render() {
    collectOverlay();
    frameDrawn_ = false;
    // Headless, nobody looks at a frame unless a screenshot asks for it;
    // drawing every frame only slowed scripts down.
    // Measuring drawn sizes needs every frame drawn.
    if (renderer_ && !window_ && (frameRequested_ || DrawnScales::on())) {
        draw();
        frameRequested_ = false;
        frameDrawn_ = true;
        ++framesShown_;
    }
    // A resting screen stands still, as it was last drawn, unless the
    // window asks for its pixels again or game logic changed something.
    const bool resting =
        Engine::exists() && Engine::instance().resting() && !Engine::instance().stirred();
    const bool skip =
        std::exchange(skipNext_, false) || (resting && !std::exchange(exposed_, false));
    if (!renderer_ || !window_ || !visible_ || skip) return;
    if (!partial_) {
        draw();
    } else {
        // The window's buffers are made anew some frames after its size
        // changes, whenever the driver notices, with nothing known in them.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != outputW_ || h != outputH_) {
            outputW_ = w;
            outputH_ = h;
            redraw_->forget(kWholeAfterChange);
        }
        frame_ = record();
        const auto kind = redraw_->update(renderer_, frame_, static_cast<int>(gLogical.x),
                                          static_cast<int>(gLogical.y));
        if (kind == FrameDiff::Kind::Parts && checkParts_) checkPartialFrame();
        afterDraw();
        if (kind == FrameDiff::Kind::Nothing) return;
    }
    SDL_RenderPresent(renderer_);
    if (std::exchange(vsyncDue_, false)) SDL_RenderSetVSync(renderer_, 1);
    ++framesShown_;
}

double Display::refreshRate() const {
    SDL_DisplayMode mode{};
    const int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (videoInit_ && index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 &&
        mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60.0;
}

DrawList Display::record() {
    DrawList list = std::move(frame_);
    list.clear();
    if (!renderer_) return list;
    Painter painter(renderer_, *textures_, gLogical.x, gLogical.y, gLogical, list);
    drawFrame(painter, true);
    return list;
}

void Display::draw() {
    if (!renderer_) return;
    frame_ = record();
    redraw_->player().play(renderer_, frame_, static_cast<int>(gLogical.x),
                           static_cast<int>(gLogical.y));
    redraw_->drawnWhole(frame_);
    afterDraw();
}

void Display::afterDraw() {
    textures_->endFrame();
    if (std::exchange(releaseAfterDraw_, false)) {
        Textures::finishPreload();
        textures_->releaseUndrawn();
        Textures::releaseAllPixels();
        HeapTrim::giveBack();
    }
}

void Display::sceneLoaded() {
    // The game's first scene, built before the renderer is made: its
    // pictures are read side by side on worker threads while the renderer
    // is made, rather than one after another as the first frame draws.
    // Later scenes read theirs as they draw, one at a time, so that the
    // last scene's pictures and all of the new one's are not held together.
    if (window_ && !textures_ && Engine::exists()) {
        const Scene& scene = Engine::instance().scene();
        std::vector<std::string> names;
        for (const SpriteRenderer* r : scene.findObjectsOfType<SpriteRenderer>()) {
            if (r->enabled()) names.push_back(r->drawnSprite().name());
        }
        for (const SpriteMask* m : scene.findObjectsOfType<SpriteMask>()) {
            if (m->enabled()) names.push_back(m->sprite().name());
        }
        if (uiPictures_) uiPictures_(scene, names);
        Textures::preload(names);
    }
    if (textures_) textures_->beginScene();
    releaseAfterDraw_ = true;
    if (redraw_) redraw_->forget();
}

void Display::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && window_ && e.window.windowID == SDL_GetWindowID(window_)) {
        exposed_ = true;
        if (redraw_) redraw_->forget(kWholeAfterChange);
        switch (e.window.event) {
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                visible_ = false;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_EXPOSED:
                visible_ = true;
                break;
            default:
                break;
        }
    }
    // A phone app goes to the background without any window event.
    if (e.type == SDL_APP_WILLENTERBACKGROUND) visible_ = false;
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
        e.type == SDL_APP_DIDENTERFOREGROUND) {
        if (redraw_) redraw_->forget();
    }
    if (e.type == SDL_APP_DIDENTERFOREGROUND) visible_ = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
        toggleFullscreen();
    }
}

void Display::toggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

RgbImage Display::readPixels() {
    RgbImage img;
    if (!renderer_) return img;
    // Windowed, the back buffer is undefined after a present; headless, a
    // frame is drawn at its render step only when one was asked for.
    // Otherwise the frame is drawn now.
    if (window_ || !frameDrawn_) draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    img.width = w;
    img.height = h;
    img.bytes.resize(static_cast<std::size_t>(w) * h * 3);
    if (window_) {
        // Read the whole output, letterbox bars included, at its real size.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        SDL_RenderSetScale(renderer_, 1, 1);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    readRgb(renderer_, w, h, img.bytes.data());
    if (window_) {
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(gLogical.x),
                                 static_cast<int>(gLogical.y));
    }
    return img;
}

bool Display::savePng(const std::string& path) {
    return ImageCodec::savePng(readPixels(), path);
}

bool Display::saveJpeg(const std::string& path, int quality) {
    return ImageCodec::saveJpeg(readPixels(), path, quality);
}

std::future<bool> Display::savePngAsync(const std::string& path) {
    return ImageCodec::savePngAsync(readPixels(), path);
}

RgbImage Display::renderToImage(Camera& camera, int width, int height) {
    RgbImage img;
    if (!renderer_ || width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::error("display: cannot render an image of " + std::to_string(width) + " x " +
                   std::to_string(height));
        return img;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        Log::error(std::string("display: no off-screen target: ") + SDL_GetError());
        return img;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    DrawList list;
    Painter painter(renderer_, *textures_, static_cast<float>(width), static_cast<float>(height),
                    gLogical, list);
    painter.clear(camera.backgroundColor());
    if (Engine::exists()) WorldPass::draw(painter, Engine::instance().scene(), camera);
    redraw_->player().play(renderer_, list, width, height);
    img.width = width;
    img.height = height;
    img.bytes.resize(static_cast<std::size_t>(width) * height * 3);
    readRgb(renderer_, width, height, img.bytes.data());
    SDL_SetRenderTarget(renderer_, previous);
    RenderTargets::destroy(renderer_, target);
    return img;
}

}  // namespace engine
