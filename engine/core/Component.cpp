/*
 * Handles a component's enabled state and forwards its routines and delayed calls to the engine's
 * shared schedulers. Each request carries this component as owner, which keeps stopping or
 * cancelling by name from touching another component's entries. The schedulers are reached through
 * Engine::instance(), so an engine must exist by then.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Log.h"

namespace engine {

// Only the enabled flag is carried over. The copy starts with no object and with its awoken and
// started flags false.
Component::Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored here, so a change made on an inactive object or during a scene
    // build is kept, but runs no hooks now.
    if (!object_ || !object_->activeInHierarchy() || object_->scene().building()) return;
    if (on) {
        object_->scene().wake(*this);
    } else {
        object_->scene().disableHooks(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    return startRoutine({}, std::move(routine));
}

RoutineId Component::startRoutine(std::string name, Routine routine) {
    // While the scene is being built, a component that is not active yet may start a routine;
    // otherwise the request is refused with an empty id.
    if (!isActiveAndEnabled() && !(object_ && object_->scene().building())) {
        Log::error("a routine cannot start on the inactive object \"" + this->name() + "\"");
        return {};
    }
    return Engine::instance().routines().start(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    Engine::instance().routines().stop(id);
}

void Component::stopRoutine(std::string_view name) {
    Engine::instance().routines().stopNamed(*this, name);
}

void Component::stopAllRoutines() {
    Engine::instance().routines().stopAll(*this);
}

void Component::invoke(std::string name, float delay, std::function<void()> call) {
    // The repeat rate of 0 makes this a single call.
    Engine::instance().delayedCalls().add(*this, std::move(name), delay, 0, std::move(call));
}

void Component::invokeRepeating(std::string name, float delay, float rate,
                                std::function<void()> call) {
    // A rate of 0 or below also fires just once, because add() raises negative rates to 0.
    Engine::instance().delayedCalls().add(*this, std::move(name), delay, rate, std::move(call));
}

void Component::cancelInvoke(std::string_view name) {
    Engine::instance().delayedCalls().cancel(*this, name);
}

void Component::cancelInvoke() {
    Engine::instance().delayedCalls().cancelAll(*this);
}

bool Component::isInvoking(std::string_view name) const {
    return Engine::instance().delayedCalls().pending(*this, name);
}

}  // namespace engine
