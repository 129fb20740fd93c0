#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
Engine* gInstance = nullptr;
// A long frame (a stall, a debugger) runs at most this many physics steps.
constexpr int kMaxFixedSteps = 8;
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>(*this)) {
    if (gInstance) Log::error("a second engine was made; the newest one is used");
    gInstance = this;
    Time::state() = Time::State{};
}

Engine::~Engine() {
    for (Object* r : std::vector<Object*>(scene_->roots())) scene_->destroy(*r);
    scene_->flushDestroyed();
    routines_.stopEverything();
    delayed_.clear();
    tweens_.killAll();
    modules_.clear();
    scene_.reset();
    if (gInstance == this) gInstance = nullptr;
}

Engine& Engine::instance() {
    if (!gInstance) {
        Log::error("the engine was used before it was made");
        std::abort();
    }
    return *gInstance;
}

bool Engine::exists() {
    return gInstance != nullptr;
}

void Engine::addModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

void Engine::loadScene(std::string name) {
    if (!registry_.has(name)) {
        Log::error("no scene is called \"" + name + "\"; nothing loaded");
        return;
    }
    pendingLoad_ = std::move(name);
}

void Engine::loadSceneNow(const std::string& name) {
    const SceneRegistry::Builder* builder = registry_.find(name);
    if (!builder) {
        Log::error("no scene is called \"" + name + "\"; nothing loaded");
        return;
    }
    const SceneRegistry::Builder build = *builder;  // the registry may change while it runs
    for (auto& m : modules_) m->sceneUnloading();
    // A pause belongs to the popup that set it, which goes with its scene: a
    // new scene never starts frozen by one opened during the fade. Something
    // kept across the load that still pauses says so again when it hears of
    // the new scene.
    if (Time::timeScale() != 1) {
        Log::info("scene \"" + name + "\" starts at time scale 1, lifting a pause left over");
        Time::setTimeScale(1);
    }
    scene_->unloadCurrent();
    scene_->beginBuild(name);
    build(*scene_);
    if (scene_->buildFailed()) {
        // Nothing of a half-built scene plays: no component of it has woken.
        scene_->endBuildFailed();
        const std::string fallback = registry_.fallback();
        if (!fallback.empty() && fallback != name && registry_.has(fallback)) {
            Log::error("the scene \"" + name + "\" could not be built; going to \"" + fallback +
                       "\"");
            loadSceneNow(fallback);
        } else {
            Log::error("the scene \"" + name + "\" could not be built");
        }
        return;
    }
    scene_->endBuild();
    for (auto& m : modules_) m->sceneLoaded();
    std::vector<Handle<Component>> all(scene_->components_.begin(), scene_->components_.end());
    for (auto& h : all) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) ComponentHooks::onSceneLoaded(*c);
    }
}

template <class Fn>
void Engine::forEachLive(Fn&& fn) {
    // Components added during the pass wait for the next frame.
    const std::size_t n = scene_->components_.size();
    for (std::size_t i = 0; i < n && i < scene_->components_.size(); ++i) {
        Component* c = scene_->components_[i].get();
        if (c && c->started_ && c->isActiveAndEnabled() && !c->object().destroyPending()) fn(*c);
    }
}

void Engine::runStarts() {
    const std::size_t n = scene_->components_.size();
    for (std::size_t i = 0; i < n && i < scene_->components_.size(); ++i) {
        Component* c = scene_->components_[i].get();
        if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            ComponentHooks::start(*c);
        }
    }
}

void Engine::runFixed(float gameDelta) {
    fixedAccumulator_ += gameDelta;
    int steps = 0;
    Time::State& t = Time::state();
    while (fixedAccumulator_ + 1e-7 >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        if (++steps > kMaxFixedSteps) {
            fixedAccumulator_ = 0;
            break;
        }
        t.inFixedStep = true;
        forEachLive([](Component& c) { ComponentHooks::fixedUpdate(c); });
        for (auto& m : modules_) m->fixedStep(Time::kFixedDeltaTime);
        t.inFixedStep = false;
    }
}

void Engine::step(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    Time::State& t = Time::state();
    t.unscaledDeltaTime = static_cast<float>(realSeconds);
    t.deltaTime = static_cast<float>(realSeconds * t.timeScale);
    t.unscaledTime += realSeconds;
    t.time += t.deltaTime;
    ++t.frameCount;

    for (auto& m : modules_) m->beginFrame();
    if (std::any_of(modules_.begin(), modules_.end(), [](const auto& m) { return m->touched(); })) {
        untouched_ = 0;
        resting_ = false;
    } else {
        untouched_ += realSeconds;
    }
    const bool rest = resting_;
    runStarts();
    runFixed(t.deltaTime);
    forEachLive([rest](Component& c) {
        if (!(rest && c.loopsForever())) ComponentHooks::update(c);
    });
    const bool called = delayed_.tick();
    stirred_ = routines_.tick() || called;
    tweens_.tick(t.deltaTime, t.unscaledDeltaTime, rest);
    forEachLive([rest](Component& c) {
        if (!(rest && c.loopsForever())) ComponentHooks::lateUpdate(c);
    });
    // Something that ends on its own began: it is drawn from this frame on.
    if (resting_ && !calm()) resting_ = false;
    for (auto& m : modules_) m->render();

    scene_->flushDestroyed();
    applyPendingLoad();
    for (auto& m : modules_) m->endFrame();
    resting_ = untouched_ >= restAfter_ && calm();
}

bool Engine::calm() const {
    // A wait this short ends before anyone would see a still screen, so it
    // keeps the screen from coming to rest (a typewriter's letters). Once at
    // rest, only what needs the very next frame wakes it: a timer that
    // repeats each second does not.
    constexpr double kShortWait = 0.25;
    if (pendingLoad_ || tweens_.moving(true)) return false;
    FrameWake wake;
    routines_.nextWake(wake);
    delayed_.nextWake(wake);
    for (const auto& m : modules_) m->wake(wake);
    if (wake.now || (!resting_ && wake.seconds < kShortWait)) return false;
    for (const auto& h : scene_->components_) {
        const Component* c = h.get();
        if (c && c->isActiveAndEnabled() && c->animating() && !c->loopsForever()) return false;
    }
    return true;
}

FrameWake Engine::nextWake() const {
    FrameWake wake;
    if (pendingLoad_ || tweens_.moving(resting_)) wake.atOnce();
    routines_.nextWake(wake);
    delayed_.nextWake(wake);
    for (const auto& m : modules_) m->wake(wake);
    for (const auto& h : scene_->components_) {
        if (wake.now) break;
        const Component* c = h.get();
        if (c && c->isActiveAndEnabled() && c->animating() && !(resting_ && c->loopsForever())) {
            wake.atOnce();
        }
    }
    return wake;
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    loadSceneNow(name);
}

void Engine::stepFrames(int frames, double realSeconds) {
    for (int i = 0; i < frames && !quit_; ++i) step(realSeconds);
}

void Engine::stepFor(double seconds, double dt) {
    if (dt <= 0) return;
    const auto frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    stepFrames(frames, dt);
}

}  // namespace engine
