/*
 * Turns command-line arguments into one run of the game and an exit code. run() parses the options
 * and either answers at once (help, version, a scene dump) or hands over to runParsed(), which
 * builds the services, SDL and the engine's modules in a fixed order and then gives control to
 * loop(). The methods share options_, filled before they read it, and engine_, which points at an
 * engine on runParsed()'s stack and so is valid only during that call. Failures found here go to
 * stderr and come back as a non-zero code.
 */
#include "engine/media/app/AppRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/media/app/DisplayCheck.h"
#include "engine/media/app/FrameLoop.h"
#include "engine/media/app/MemoryLog.h"
#include "engine/media/app/PrefsFlusher.h"
#include "engine/media/app/RunStats.h"
#include "engine/media/app/SdlFrameClock.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/DrawnScales.h"
#include "engine/media/script/ScriptRunner.h"
#include "engine/media/ui/ScreenBounds.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeapTrim.h"
#include "engine/platform/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/scenefile/SceneFiles.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"

namespace engine {

namespace {

// Frame length of an unpaced run that was given no fixedDt.
constexpr double kHeadlessDt = 1.0 / 60.0;
// A windowed screen nobody has touched for this long rests, as a phone's
// idle screen does: its looping decoration stands still and nothing is drawn.
constexpr double kRestAfter = 20.0;

// Far more than any playthrough needs, and little enough to read at once.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Puts the process-wide services back as they were when the run ends, so
// that a test can run the app more than once.
struct ProcessServices {
    bool sdl = false;
    // Runs on each way out of runParsed(), early returns included. SDL is only shut down here if
    // it had started.
    ~ProcessServices() {
        Prefs::install(nullptr);
        Platform::install(nullptr);
        Input::reset();
        Log::setFile("");
        if (sdl) SDL_Quit();
    }
};

}  // namespace

int AppRunner::run(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return run(args);
}

// Dereferences engine_ unchecked, so it may only be called between the moment runParsed() sets the
// pointer and the end of that run.
Engine& AppRunner::engine() const {
    return *engine_;
}

int AppRunner::run(const std::vector<std::string>& args) {
    HeapTrim::shareArenas();
    std::string error;
    auto options = AppOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "tidytrip: %s\n(see tidytrip --help)\n", error.c_str());
        return 2;
    }
    options_ = *options;
    // The order decides when several are given: help beats version, and both beat a scene dump.
    // None of the three starts SDL or builds an engine.
    if (options_.help) {
        std::fputs(AppOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options_.version) {
        std::printf("tidytrip %s\n", hooks_.version.c_str());
        return 0;
    }
    if (!options_.dumpScene.empty()) return dumpScene();
    return runParsed();
}

int AppRunner::dumpScene() {
    // Nothing here reads this registry, which dies with the call; the hook still runs before
    // SceneFiles is asked for the scene.
    SceneRegistry registry;
    if (hooks_.registerScenes) hooks_.registerScenes(registry);
    auto file = SceneFiles::fileOf(options_.dumpScene);
    if (!file) {
        std::fprintf(stderr, "tidytrip: no scene file holds \"%s\"\n", options_.dumpScene.c_str());
        return 2;
    }
    std::vector<SceneError> errors;
    // The dump goes to stdout and the errors to stderr, so redirecting the output to a file keeps
    // messages out of it. A single error is enough for exit code 2.
    std::fputs(SceneFiles::dump(*file, errors).c_str(), stdout);
    for (const SceneError& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
    return errors.empty() ? 0 : 2;
}

int AppRunner::runParsed() {
    // Declared first so that it is destroyed last: the engine and its modules, declared further
    // down, are gone before the save, the platform and SDL are taken away.
    ProcessServices services;
    if (!options_.logFile.empty() && !Log::setFile(options_.logFile)) {
        std::fprintf(stderr, "tidytrip: cannot write the log file %s\n", options_.logFile.c_str());
        return 2;
    }

    // The script is read and checked before anything starts.
    auto script = std::make_unique<ScriptRunner>();
    if (hooks_.addScriptCommands) hooks_.addScriptCommands(*script);
    // Stays empty without a script file; later this decides whether the runner is started and
    // whether loop() watches it.
    std::optional<Script> parsed;
    if (!options_.scriptFile.empty()) {
        std::string why;
        auto text = SafeFile::read(options_.scriptFile, kMaxScriptBytes, why);
        if (!text) {
            std::fprintf(stderr, "tidytrip: the script %s %s\n", options_.scriptFile.c_str(),
                         why.c_str());
            return 2;
        }
        std::string error;
        parsed = script->parseScript(*text, error);
        if (!parsed) {
            std::fprintf(stderr, "tidytrip: %s: %s\n", options_.scriptFile.c_str(), error.c_str());
            return 2;
        }
    }

    DesktopPlatform::Config config;
    config.dataFolder = options_.dataDir;
    config.seed = options_.seed;
    auto platform = std::make_unique<DesktopPlatform>(config);
    // Taken before the pointer is moved into Platform::install(), because the orientation handler
    // is set through it further down.
    DesktopPlatform& desktop = *platform;
    if (options_.offline) platform->setReachabilityOverride(Platform::Reachability::NotReachable);
    // Asked of the platform rather than taken from options_.dataDir, which is empty when the
    // platform is to choose the folder.
    const std::string dataFolder = platform->dataFolder();
    Platform::install(std::move(platform));
    Prefs::install(PrefsStore::open(dataFolder + "/" + std::string(PrefsStore::kFileName)));

    if (options_.headless) {
        // The last argument, 0, keeps a driver the caller has already chosen in the environment.
        // Both must be set before SDL_Init, which reads the video driver's name.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (!options_.headless) DisplayCheck::skipUnreachableWayland();
    // Audio starts with the audio system, which says itself when there is no device.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR) != 0) {
        std::fprintf(stderr, "tidytrip: SDL could not start: %s\n", SDL_GetError());
        // services.sdl is still false, so the destructor will not do this and the failing path has
        // to.
        SDL_Quit();
        return 1;
    }
    services.sdl = true;
    if (!options_.headless) {
        if (const std::string missing = DisplayCheck::missingDisplay(); !missing.empty()) {
            std::fprintf(stderr, "tidytrip: %s\n", missing.c_str());
            return 1;
        }
    }

    // Lives on this stack frame. engine_ lends it to the hooks and to loop(), and is cleared
    // before each return below so that it never points at a destroyed engine.
    Engine engine;
    engine_ = &engine;
    engine.addModule(std::make_unique<InputModule>());
    engine.addModule(std::make_unique<UIEventSystem>());
    engine.addModule(std::make_unique<PhysicsWorld>());
    engine.addModule(std::make_unique<PrefsFlusher>());
    AudioSystem::Options audio;
    audio.silent = options_.headless;
    // Played in real time, no frame waits for a sound to be made; at a fixed
    // frame time a run stays the same from one run to the next.
    audio.background = !options_.headless && !options_.fixedDt;
    engine.addModule(std::make_unique<AudioSystem>(audio));
    Display::Options display;
    display.headless = options_.headless;
    display.iconFile = AssetPaths::root() + "/icon.png";
    // The renderer is made once the first scene is built, so that the
    // scene's pictures are read on worker threads meanwhile.
    display.rendererLater = true;
    engine.addModule(std::make_unique<Display>(display));
    // A scene that asks for portrait turns the window (or the headless
    // screen); any other request, automatic rotation too, is the landscape
    // the game is drawn for, however the portrait scene was left.
    desktop.setOrientationHandler([](Platform::Orientation o) {
        // The handler sits in the platform, which outlives the engine, so the display is looked up
        // on each call; a request that finds none is dropped.
        Display* screen = Display::instance();
        if (!screen) return;
        screen->setOrientation(o == Platform::Orientation::Portrait
                                   ? Display::Orientation::Portrait
                                   : Display::Orientation::Landscape);
    });
    // The engine takes ownership on the next line; this pointer is what the rest of the function
    // and loop() use.
    ScriptRunner* runner = script.get();
    engine.addModule(std::move(script));

    // These functions capture nothing and look the display up when called: without one, a
    // screenshot reports failure and a frame request does nothing.
    ScriptRunner::Environment env;
    env.locate = [](const Object& o) -> std::optional<Vec2> {
        auto r = ScreenBounds::of(o);
        return r ? std::optional(r->center) : std::nullopt;
    };
    env.screenshot = [](const std::string& path) {
        Display* d = Display::instance();
        return d && d->savePng(path);
    };
    env.requestFrame = [] {
        if (Display* d = Display::instance()) d->requestFrame();
    };
    env.screenSize = [] { return Display::logicalSize(); };
    runner->setEnvironment(std::move(env));

    // Registration comes first, since the check of options_.scene below can only find scenes the
    // registry already holds.
    if (hooks_.registerScenes) hooks_.registerScenes(engine.registry());
    if (hooks_.prepare) hooks_.prepare(*this, options_);
    if (!options_.scene.empty()) {
        if (!engine.registry().has(options_.scene)) {
            std::fprintf(stderr, "tidytrip: no scene named \"%s\"\n", options_.scene.c_str());
            engine_ = nullptr;
            return 2;
        }
        engine.loadSceneNow(options_.scene);
    } else if (hooks_.start) {
        hooks_.start(*this, options_);
    }
    // Pairs with rendererLater above, and so stands after the first scene and before the first
    // frame.
    if (Display* d = Display::instance()) d->openRenderer();
    if (parsed) runner->start(std::move(*parsed));

    // Moving the script out of `parsed` leaves the optional engaged, so it still tells whether
    // there was one.
    const int code = loop(parsed ? runner : nullptr);
    engine_ = nullptr;
    return code;
}

// Runs passes until a quit request, a failed script or, when headless, a finished one, and returns
// the exit code. `script` is null when no script file was given.
int AppRunner::loop(ScriptRunner* script) {
    Engine& engine = *engine_;
    auto* input = engine.module<InputModule>();
    Display* display = Display::instance();
    std::optional<RunStats> stats;
    if (options_.stats) stats.emplace();
    const std::unique_ptr<MemoryLog> memoryLog = MemoryLog::fromEnvironment();
    if (!options_.drawnScalesFile.empty()) DrawnScales::start();
    auto pump = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) engine.requestQuit();
            input->handleEvent(event);
            if (display) display->handleEvent(event);
        }
        // Comes after the events, as one of them may have changed the window's size, and before
        // the step that uses the input.
        input->setScreenSize(Display::logicalSize());
    };
    // A fixed frame time or no window: flat out, every frame the same length.
    const bool flatOut = options_.fixedDt || options_.headless || !display;
    SdlFrameClock clock;
    FrameLoop::Hooks hooks;
    hooks.pumpEvents = pump;
    // Only the paced loop calls this, and it is not made without a display, so `display` needs no
    // null check here.
    hooks.visible = [display] { return display->visible(); };
    std::optional<FrameLoop> paced;
    if (!flatOut) {
        paced.emplace(engine, clock, display->refreshRate(), std::move(hooks));
        engine.setRestAfter(kRestAfter);
        display->setPartialRedraw(true);
    }

    int code = 0;
    while (!engine.quitRequested() && !Platform::current().quitRequested()) {
        if (paced) {
            // Pumps the events itself through its hook, and may only sleep, so one pass is not
            // always one frame.
            paced->turn();
        } else {
            pump();
            // At the default length, 600 passes advance the game by ten seconds, however little
            // real time they take.
            engine.step(options_.fixedDt.value_or(kHeadlessDt));
        }
        if (stats) stats->tick(display ? display->framesShown() : 0);
        if (memoryLog) memoryLog->frame(engine.scene().name());

        if (script && script->state() == ScriptRunner::State::Failed) {
            std::fprintf(stderr, "tidytrip: %s: %s\n", options_.scriptFile.c_str(),
                         script->failure().c_str());
            code = 3;
            break;
        }
        // With a window the game plays on after the script's end, until someone quits it.
        if (script && script->state() == ScriptRunner::State::Finished && options_.headless) {
            break;
        }
    }
    if (stats) stats->finish();
    std::string error;
    if (!options_.drawnScalesFile.empty() &&
        !SafeFile::writeReplacing(options_.drawnScalesFile, DrawnScales::write, error)) {
        std::fprintf(stderr, "tidytrip: %s: %s\n", options_.drawnScalesFile.c_str(), error.c_str());
        // A failed script's 3 is kept; 1 only replaces a 0.
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace engine
