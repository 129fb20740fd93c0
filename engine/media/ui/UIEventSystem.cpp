#include "engine/media/ui/UIEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/input/Input.h"
#include "engine/media/ui/Graphic.h"
#include "engine/media/ui/PointerHandler.h"
#include "engine/media/ui/UIRect.h"
#include "engine/media/ui/UIRenderer.h"

namespace engine {

namespace {
UIEventSystem* gSystem = nullptr;
// A press that travels this far inside a scroll view becomes a scroll.
constexpr float kDragThreshold = 12.0f;

// The nearest enabled handler on `o` or above it; with `scrolling`, the
// nearest that takes over drags (a scroll view).
PointerHandler* handlerAbove(const Object* o, bool scrolling = false) {
    for (; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && h->enabled() && (!scrolling || h->takesOverDrags())) return h;
        }
    }
    return nullptr;
}
}  // namespace

UIEventSystem::UIEventSystem() {
    gSystem = this;
}

UIEventSystem::~UIEventSystem() {
    if (gSystem == this) gSystem = nullptr;
}

UIEventSystem* UIEventSystem::instance() {
    return gSystem;
}
bool UIEventSystem::isPointerOverUI() {
    return gSystem && gSystem->overUI_;
}
bool UIEventSystem::isUISelected() {
    return gSystem && gSystem->selected_;
}

Graphic* UIEventSystem::hitTest(Vec2 screen) {
    if (!Engine::exists()) return nullptr;
    const auto items = UIRenderer::collect(Engine::instance().scene());
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget() || !g->visible()) continue;
        if (it->clip && !it->clip->contains(screen)) continue;
        const UIRect* r = g->rect();
        if (r && r->screenRect().contains(screen)) return g;
    }
    return nullptr;
}

PointerHandler* UIEventSystem::handlerAt(Vec2 screen) {
    Graphic* g = hitTest(screen);
    return g ? handlerAbove(&g->object()) : nullptr;
}

void UIEventSystem::beginFrame() {
    if (!readsInput_) return;
    process(Input::pointerDown(), Input::pointerHeld(), Input::pointerUp(),
            Input::pointerPosition());
}

void UIEventSystem::process(bool down, bool held, bool up, Vec2 pos) {
    Graphic* hit = hitTest(pos);
    overUI_ = hit != nullptr;
    selected_ = false;
    if (down) {
        if (PointerHandler* old = pressed_.get()) old->pointerCancel();
        pressed_.reset();
        PointerHandler* h = hit ? handlerAbove(&hit->object()) : nullptr;
        // A control that takes no taps (a greyed tile in a list) still lets
        // the finger move the list it sits in.
        if (h && !(h->isActiveAndEnabled() && h->acceptsPointer()) && !h->takesOverDrags()) {
            h = handlerAbove(h->object().parent(), true);
        }
        if (h && h->isActiveAndEnabled() && h->acceptsPointer()) {
            pressed_ = Handle<PointerHandler>(h);
            pressStart_ = pos;
            h->pointerDown(pos);
        }
    }
    PointerHandler* p = pressed_.get();
    if (p && (!p->isActiveAndEnabled() || !p->acceptsPointer())) {
        p->pointerCancel();
        pressed_.reset();
        p = nullptr;
    }
    if (p && held && !down) {
        // A press on a button inside a scroll list that starts to travel
        // scrolls the list instead.
        if (!p->takesOverDrags() && Vec2::distance(pos, pressStart_) > kDragThreshold) {
            if (PointerHandler* s = handlerAbove(p->object().parent(), true);
                s && s->isActiveAndEnabled() && s->acceptsPointer()) {
                p->pointerCancel();
                s->pointerDown(pressStart_);
                pressed_ = Handle<PointerHandler>(s);
                p = s;
            }
        }
        p->pointerDrag(pos);
    }
    if (p && (up || !held)) {
        PointerHandler* under = hit ? handlerAbove(&hit->object()) : nullptr;
        p->pointerUp(pos, under == p);
        pressed_.reset();
        selected_ = true;
    }
    if (pressed_) selected_ = true;
}

void UIEventSystem::sceneUnloading() {
    pressed_.reset();
}

}  // namespace engine
