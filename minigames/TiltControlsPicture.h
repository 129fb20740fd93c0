#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// On a tilt game's instructions: the picture of a tipped tablet is always
// shown, the arrow keys only where the device cannot feel a tilt (a
// desktop). Without the keys the tablet moves to `tiltAlone`, so the
// pictures stay balanced.
class TiltControlsPicture : public engine::Component {
public:
    static void declareFields(engine::FieldTable<TiltControlsPicture>& t);

    engine::Handle<engine::Object> tilt;
    engine::Handle<engine::Object> keys;
    // The tablet's local position when it is shown alone.
    engine::Vec2 tiltAlone;

protected:
    void awake() override;
};

}  // namespace tidy
