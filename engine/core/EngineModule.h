#pragma once

#include "engine/core/FrameWake.h"

namespace engine {

// A part of the platform layer that joins the frame loop (input, physics,
// rendering, audio). The engine calls the hooks in this order each frame.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Start of a frame, before any component hook: read input here.
    virtual void beginFrame() {}
    // After the components' fixedUpdate, once per fixed step.
    virtual void fixedStep(float /*dt*/) {}
    // After update, routines, tweens and lateUpdate: draw here.
    virtual void render() {}
    // After the frame's destructions and scene change are applied.
    virtual void endFrame() {}
    // A scene is about to be unloaded / has just been built.
    virtual void sceneUnloading() {}
    virtual void sceneLoaded() {}
    // What the module needs of the next frame (moving bodies, held input).
    virtual void wake(FrameWake& /*wake*/) const {}
    // Someone touched the game in this frame (a touch, a key, a tilt).
    virtual bool touched() const { return false; }
};

}  // namespace engine
