#pragma once

#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/media/ui/PointerHandler.h"

namespace engine {

class Graphic;
class PointerHandler;

// Routes the primary pointer to the UI. Each frame, after input has been
// read, it finds the topmost raycast target under the pointer and drives the
// nearest button, slider or scroll view above it. Inactive objects, disabled
// components and graphics faded out take no hits; a non-interactable button
// still blocks the pointer from what lies beneath. Add it after the input module.
class UIEventSystem : public EngineModule {
public:
    UIEventSystem();
    ~UIEventSystem() override;

    static UIEventSystem* instance();
    // The pointer is over a raycast target this frame.
    static bool isPointerOverUI();
    // A UI element is held by the pointer (or was released) this frame.
    static bool isUISelected();

    void beginFrame() override;
    // One frame of pointer state; beginFrame feeds it from Input unless told
    // not to (tests that drive the pointer themselves while stepping).
    void process(bool down, bool held, bool up, Vec2 position);
    void setReadsInput(bool on) { readsInput_ = on; }

    // The topmost raycast target at `screen` (logical px, bottom-left).
    static Graphic* hitTest(Vec2 screen);
    // The handler a press at `screen` would reach, or nullptr.
    static PointerHandler* handlerAt(Vec2 screen);
    PointerHandler* pressed() const { return pressed_.get(); }

    void sceneUnloading() override;

private:
    Handle<PointerHandler> pressed_;
    Vec2 pressStart_;
    bool overUI_ = false;
    bool selected_ = false;
    bool readsInput_ = true;
};

}  // namespace engine
