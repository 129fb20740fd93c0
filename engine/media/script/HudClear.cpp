/*
 * Turns the words of a check into a step that, when it runs, looks for the first shown button
 * lying over another button or over a named subject. Parsing only tests the form of the words;
 * objects are looked up and boxes converted in the frame the step runs, so the check sees the
 * layout of that moment. Both then meet as rectangles in one screen space, where round shapes are
 * compared as circles and the rest as boxes.
 */
#include "engine/media/script/HudClear.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/script/ScriptTokens.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Graphic.h"
#include "engine/media/ui/ScreenBounds.h"
#include "engine/media/ui/UIEventSystem.h"

namespace engine {

namespace {

// Edges that merely touch, or art that overlaps by antialiasing, are fine.
constexpr float kSlack = 2.0f;

// Extents are half sizes, and they may differ by a tenth of the larger: 50 by 46 is round (4 is
// within 5), 50 by 44 is not. An empty rectangle is never round.
bool isRound(const Rect& r) {
    const float w = r.extents.x;
    const float h = r.extents.y;
    return w > 0 && h > 0 && std::abs(w - h) <= 0.1f * std::max(w, h);
}

// The smaller half size keeps the circle inside its rectangle when the two sides differ slightly.
float radiusOf(const Rect& r) {
    return std::min(r.extents.x, r.extents.y);
}

bool related(const Object& a, const Object& b) {
    return &a == &b || a.isChildOf(b) || b.isChildOf(a);
}

// The button that owns what is drawn at a point, if a button does.
const Button* buttonAt(Vec2 p) {
    // The handler found may be something other than a button, or none at all; the cast gives null
    // for both.
    PointerHandler* h = UIEventSystem::handlerAt(p);
    return dynamic_cast<const Button*>(h);
}

struct ShownButton {
    const Button* button;
    HudClear::Shown shape;
};

std::vector<ShownButton> shownButtons(Vec2 screen) {
    std::vector<ShownButton> out;
    if (!Engine::exists()) return out;
    // A Rect is built from its centre and half size, so half the screen given twice spans 0 to the
    // full size.
    const Rect whole{screen * 0.5f, screen * 0.5f};
    for (Button* b : Engine::instance().scene().findObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled()) continue;
        const Image* face = b->targetImage();
        if (!face || !face->isActiveAndEnabled() || !face->visible()) continue;
        const auto r = ScreenBounds::of(b->object());
        if (!r || !r->intersects(whole)) continue;
        // Shrunk to nothing (a popup before it grows in), nothing is drawn.
        if (r->extents.x < 0.5f || r->extents.y < 0.5f) continue;
        // Under a veil or a panel, the button is not part of what is shown;
        // under another button, it is, and the two overlap.
        if (!buttonAt(r->center)) continue;
        out.push_back({b, {b->object().name(), *r, isRound(*r)}});
    }
    return out;
}

// Gives nullopt when the object is not found, is inactive or has no bounds, which the step reports
// as a failure. Subjects are never marked round, so a square one is still tested as a box.
std::optional<HudClear::Shown> subjectNow(const std::string& reference, const Rect& box) {
    if (reference.empty()) return HudClear::Shown{"the box", box, false};
    const Object* o = ScriptRunner::find(reference);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const auto r = ScreenBounds::of(*o);
    if (!r) return std::nullopt;
    return HudClear::Shown{o->name(), *r, false};
}

std::string describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.min().x) + ".." + n(r.max().x) + ", " + n(r.min().y) + ".." + n(r.max().y) +
           ")";
}

}  // namespace

// The slack comes off the reach, so shapes must cut into each other by more than 2 pixels. Circles
// of radius 50 and 40 reach 88: centres 87 apart overlap, 89 apart do not.
bool HudClear::overlap(const Shown& a, const Shown& b) {
    const Vec2 d = a.rect.center - b.rect.center;
    if (a.round && b.round) {
        const float reach = radiusOf(a.rect) + radiusOf(b.rect) - kSlack;
        // The sign is tested first because squaring would hide it: two circles of radius 0.5 reach
        // -1, whose square would pass as a real distance.
        return reach > 0 && d.x * d.x + d.y * d.y < reach * reach;
    }
    if (a.round || b.round) {
        const Shown& circle = a.round ? a : b;
        const Shown& box = a.round ? b : a;
        const Vec2 c = circle.rect.center;
        const Vec2 lo = box.rect.min();
        const Vec2 hi = box.rect.max();
        // The point of the box closest to the circle's centre. With the centre inside the box it
        // is the centre itself, so the distance is 0.
        const Vec2 nearest{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y)};
        const Vec2 e = c - nearest;
        const float reach = radiusOf(circle.rect) - kSlack;
        return reach > 0 && e.x * e.x + e.y * e.y < reach * reach;
    }
    return std::abs(d.x) < a.rect.extents.x + b.rect.extents.x - kSlack &&
           std::abs(d.y) < a.rect.extents.y + b.rect.extents.y - kSlack;
}

std::optional<std::string> HudClear::firstOverlap(const std::vector<Shown>& subjects, Vec2 screen) {
    const auto buttons = shownButtons(screen);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            // Only a button and its own ancestor or descendant are skipped; two badges on one card
            // are still compared.
            if (related(buttons[i].button->object(), buttons[j].button->object())) continue;
            if (overlap(buttons[i].shape, buttons[j].shape)) {
                return "buttons @" + buttons[i].shape.name + " " + describe(buttons[i].shape.rect) +
                       " and @" + buttons[j].shape.name + " " + describe(buttons[j].shape.rect) +
                       " overlap";
            }
        }
        for (const Shown& s : subjects) {
            // A subject may itself be a shown button; without this it would be reported as
            // covering itself.
            if (s.name == buttons[i].shape.name) continue;
            if (overlap(buttons[i].shape, s)) {
                return "button @" + buttons[i].shape.name + " " + describe(buttons[i].shape.rect) +
                       " covers " + (s.name == "the box" ? s.name : "@" + s.name) + " " +
                       describe(s.rect);
            }
        }
    }
    return std::nullopt;
}

// With no words at all there are no subjects, and the step checks the buttons only against each
// other.
std::optional<ScriptStep> HudClear::parse(const ScriptRunner::Args& args, std::string& error) {
    struct Wanted {
        std::string reference;
        Rect topLeftBox;
    };
    std::vector<Wanted> wanted;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i].size() >= 2 && args[i][0] == '@') {
            wanted.push_back({args[i++], {}});
            continue;
        }
        if (i + 4 > args.size()) {
            error = "wants @Name or X Y W H (pixels from the top-left) for each subject";
            return std::nullopt;
        }
        float v[4];
        for (int k = 0; k < 4; ++k) {
            auto n = ScriptTokens::number(args[i + static_cast<std::size_t>(k)]);
            // A position may be 0, but the width and height (k of 2 and 3) must be above it.
            if (!n || *n < 0 || *n > 100000 || (k >= 2 && *n <= 0)) {
                error = "\"" + args[i + static_cast<std::size_t>(k)] +
                        "\" is not a pixel position or size";
                return std::nullopt;
            }
            v[k] = static_cast<float>(*n);
        }
        wanted.push_back({"", Rect::fromMinMax({v[0], v[1]}, {v[0] + v[2], v[1] + v[3]})});
        i += 4;
    }
    return ScriptStep([wanted](ScriptRunner& runner) {
        std::vector<Shown> subjects;
        for (const Wanted& w : wanted) {
            Rect box = w.topLeftBox;
            if (w.reference.empty()) {
                // Script pixels count from the top, so the top corner may convert to the larger y;
                // the corners are put in order again before the box is built.
                const Vec2 a = runner.fromScript(w.topLeftBox.min());
                const Vec2 b = runner.fromScript(w.topLeftBox.max());
                box = Rect::fromMinMax({a.x, std::min(a.y, b.y)}, {b.x, std::max(a.y, b.y)});
            }
            auto s = subjectNow(w.reference, box);
            if (!s) return StepResult::failed(w.reference + " is not shown (or does not exist)");
            subjects.push_back(*s);
        }
        if (auto fault = firstOverlap(subjects, runner.screenSize()))
            return StepResult::failed(*fault);
        return StepResult::done();
    });
}

}  // namespace engine
