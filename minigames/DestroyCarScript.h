#pragma once

#include "engine/core/Component.h"

namespace tidy {

// The barrier below the screen: traffic that has driven past it is gone,
// and the controller forgets it. It answers a solid contact and, for a
// barrier set up as a trigger, a trigger entry alike.
class DestroyCarScript : public engine::Component {
protected:
    void onCollisionEnter(const engine::Collision& hit) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void remove(engine::Object& car);
};

}  // namespace tidy
