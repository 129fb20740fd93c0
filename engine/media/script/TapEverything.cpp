#include "engine/media/script/TapEverything.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/script/ScriptTokens.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/ScreenBounds.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

constexpr double kDefaultWayOnSeconds = 10;
// Scenes that follow one another without a button (fades, loading screens)
// are waited through up to this many times the limit.
constexpr double kScenesAtMost = 4;
// A drag glides over this many frames; each item is dragged onto this many
// places: the next items along, the screen's middle and the top-right corner.
constexpr int kDragFrames = 8;
constexpr int kDragTargets = 5;

std::vector<Handle<Object>> everythingTouchable(const std::vector<std::string>& except) {
    std::vector<Handle<Object>> out;
    if (!Engine::exists()) return out;
    const Scene& scene = Engine::instance().scene();
    auto add = [&](Object& o) {
        if (std::find(except.begin(), except.end(), o.name()) != except.end()) return;
        out.emplace_back(o);
    };
    for (Button* b : scene.findObjectsOfType<Button>(true)) add(b->object());
    for (Collider* c : scene.findObjectsOfType<Collider>(true)) add(c->object());
    return out;
}

// `except @A @B ...`, or nothing.
bool exceptions(const ScriptRunner::Args& args, std::vector<std::string>& except,
                std::string& error) {
    if (args.empty()) return true;
    if (args[0] != "except" || args.size() < 2) {
        error = "takes nothing, or \"except\" and one or more @Name";
        return false;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].size() < 2 || args[i][0] != '@') {
            error = "\"" + args[i] + "\" is not an object (write @Name)";
            return false;
        }
        except.push_back(args[i].substr(1));
    }
    return true;
}

std::optional<Vec2> onScreen(const Object& o, Vec2 screen) {
    const auto r = ScreenBounds::of(o);
    if (!r) return std::nullopt;
    const Vec2 c = r->center;
    if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return std::nullopt;
    return c;
}

// Waits, frame by frame, for a button that can be pressed; a new scene
// restarts the wait, as its fade and intro come first.
class WayOn {
public:
    explicit WayOn(double limit) : limit_(limit) {}

    // Done when a button can be pressed, Failed when none came in time.
    StepResult check() {
        const double now = Time::unscaledTime();
        const std::string scene = Engine::exists() ? Engine::instance().sceneName() : "";
        if (!began_) {
            began_ = now;
            sceneSince_ = now;
            scene_ = scene;
        }
        if (scene != scene_) {
            scene_ = scene;
            sceneSince_ = now;
        }
        if (TapEverything::pressableButton()) {
            began_.reset();
            return StepResult::done();
        }
        // A game that plays on by itself (a car driving up, a girl speaking)
        // is waited for, but it too has to offer a button in the end: one
        // that only loops an idle animation behind a veil is stuck.
        const bool going = playing();
        const bool idleTooLong = !going && now - sceneSince_ + 1e-5 >= limit_;
        const bool tooLong = now - *began_ + 1e-5 >= limit_ * kScenesAtMost;
        if (!idleTooLong && !tooLong) return StepResult::again();
        began_.reset();
        Engine& e = Engine::instance();
        const std::string why =
            idleTooLong
                ? "no button could be pressed for " + seconds(limit_) + " and nothing went on"
                : "no button could be pressed for " + seconds(limit_ * kScenesAtMost) +
                      " though the game went on";
        return StepResult::failed(why + "; the scene is \"" + scene + "\" at time scale " +
                                  std::to_string(Time::timeScale()) + " (" +
                                  std::to_string(e.routines().count()) + " routines, " +
                                  std::to_string(e.delayedCalls().count()) + " delayed calls, " +
                                  std::to_string(e.tweens().endingCount()) + " tweens)");
    }

private:
    // The scene plays on by itself (a car driving up, a girl speaking): game
    // time runs and something timed is under way. A frozen game, or one left
    // with nothing to do, is neither.
    static bool playing() {
        if (!Engine::exists() || Time::timeScale() <= 0) return false;
        Engine& e = Engine::instance();
        return e.routines().count() > 0 || e.delayedCalls().count() > 0 ||
               e.tweens().endingCount() > 0;
    }

    static std::string seconds(double s) {
        std::string t = std::to_string(s);
        t.erase(t.find_last_not_of('0') + 1);
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t + " s";
    }

    double limit_;
    std::optional<double> began_;
    double sceneSince_ = 0;
    std::string scene_;
};

// What a sweep over everything (taps or drags) keeps between frames: whether
// its targets are collected, and the wait for a way on after each one.
struct Sweep {
    bool collected = false;
    bool checking = false;
    WayOn wayOn{kDefaultWayOnSeconds};

    // After a tap or a drag the game must offer a way on before the next
    // one. Nothing while that is settled; else what the step says now:
    // still waiting, or failed (and the sweep starts afresh if the script
    // runs it again).
    std::optional<StepResult> awaitWayOn() {
        if (!checking) return std::nullopt;
        StepResult r = wayOn.check();
        if (r.kind == StepResult::Kind::Again) return r;
        checking = false;
        if (r.kind != StepResult::Kind::Failed) return std::nullopt;
        collected = false;
        return r;
    }
};

}  // namespace

std::optional<ScriptStep> TapEverything::parseTapAll(const ScriptRunner::Args& args,
                                                     std::string& error) {
    std::vector<std::string> except;
    if (!exceptions(args, except, error)) return std::nullopt;
    struct State : Sweep {
        std::vector<Handle<Object>> targets;
        std::size_t next = 0;
        std::optional<Vec2> pressedAt;
    };
    auto state = std::make_shared<State>();
    return ScriptStep([except, state](ScriptRunner& runner) {
        InputModule* input = runner.input();
        if (!input) return StepResult::failed("no input module is running");
        State& st = *state;
        if (!st.collected) {
            st.targets = everythingTouchable(except);
            st.next = 0;
            st.collected = true;
        }
        // Press in one frame, release in the next, as a tap does; then the
        // game must still offer a way on before the next tap.
        if (st.pressedAt) {
            input->pointerReleased(ScriptRunner::kFingerId, *st.pressedAt);
            st.pressedAt.reset();
            st.checking = true;
            return StepResult::again();
        }
        if (auto r = st.awaitWayOn()) return *r;
        while (st.next < st.targets.size()) {
            const Object* o = st.targets[st.next++].get();
            if (!o) continue;
            if (auto at = onScreen(*o, runner.screenSize())) {
                input->pointerPressed(ScriptRunner::kFingerId, *at);
                st.pressedAt = at;
                return StepResult::again();
            }
        }
        // Ready to run again from the start when the script loops back.
        st.collected = false;
        return StepResult::done();
    });
}

std::optional<ScriptStep> TapEverything::parseDragAll(const ScriptRunner::Args& args,
                                                      std::string& error) {
    std::vector<std::string> except;
    if (!exceptions(args, except, error)) return std::nullopt;
    struct State : Sweep {
        std::vector<Handle<Object>> items;
        std::size_t item = 0;
        int target = 0;
        Vec2 from, to;
        int frame = -1;  // -1: no finger down
    };
    auto state = std::make_shared<State>();
    return ScriptStep([except, state](ScriptRunner& runner) {
        InputModule* input = runner.input();
        if (!input) return StepResult::failed("no input module is running");
        State& st = *state;
        const Vec2 screen = runner.screenSize();
        if (!st.collected) {
            st.items.clear();
            for (const Handle<Object>& h : everythingTouchable(except)) {
                const Object* o = h.get();
                if (o && o->getComponent<Collider>()) st.items.push_back(h);
            }
            st.item = 0;
            st.target = 0;
            st.collected = true;
        }
        // The finger glides from the item to its target over a few frames,
        // lifts, and then the game must still offer a way on.
        if (st.frame >= 0) {
            ++st.frame;
            const float t = std::min(1.0f, static_cast<float>(st.frame) / kDragFrames);
            const Vec2 at = st.from + (st.to - st.from) * t;
            if (st.frame <= kDragFrames) {
                input->pointerMoved(ScriptRunner::kFingerId, at);
                return StepResult::again();
            }
            input->pointerReleased(ScriptRunner::kFingerId, st.to);
            st.frame = -1;
            st.checking = true;
            return StepResult::again();
        }
        if (auto r = st.awaitWayOn()) return *r;
        while (st.item < st.items.size()) {
            const Object* o = st.items[st.item].get();
            const auto from = o && o->activeInHierarchy() ? onScreen(*o, screen) : std::nullopt;
            if (!from || st.target >= kDragTargets) {
                ++st.item;
                st.target = 0;
                continue;
            }
            const int k = st.target++;
            std::optional<Vec2> to;
            if (k < kDragTargets - 2) {
                // Onto the next items along, wherever they are now.
                const std::size_t n = st.items.size();
                const Object* other =
                    st.items[(st.item + 1 + static_cast<std::size_t>(k)) % n].get();
                if (other && other != o && other->activeInHierarchy())
                    to = onScreen(*other, screen);
            } else if (k == kDragTargets - 2) {
                to = screen * 0.5f;
            } else {
                // Into the corner where the settings button sits.
                to = Vec2{screen.x - 60, screen.y - 60};
            }
            if (!to) continue;
            st.from = *from;
            st.to = *to;
            st.frame = 0;
            input->pointerPressed(ScriptRunner::kFingerId, st.from);
            return StepResult::again();
        }
        st.collected = false;
        return StepResult::done();
    });
}

std::optional<std::string> TapEverything::pressableButton() {
    if (!Engine::exists()) return std::nullopt;
    for (Button* b : Engine::instance().scene().findObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || !b->acceptsPointer()) continue;
        const auto r = ScreenBounds::of(b->object());
        if (!r) continue;
        if (UIEventSystem::handlerAt(r->center) == b) return b->object().name();
    }
    return std::nullopt;
}

std::optional<ScriptStep> TapEverything::parseExpectWayOn(const ScriptRunner::Args& args,
                                                          std::string& error) {
    if (args.size() > 1) {
        error = "takes at most SECONDS";
        return std::nullopt;
    }
    double limit = kDefaultWayOnSeconds;
    if (args.size() == 1) {
        auto s = ScriptTokens::seconds(args[0], error);
        if (!s) return std::nullopt;
        limit = *s;
    }
    auto wayOn = std::make_shared<WayOn>(limit);
    return ScriptStep([wayOn](ScriptRunner&) { return wayOn->check(); });
}

}  // namespace engine
