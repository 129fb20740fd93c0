#pragma once

#include "engine/core/Component.h"

namespace tidy {

// On the child's car: bumping into traffic stops that car and ends the
// drive through the controller on the main camera.
class CarCollisionScript : public engine::Component {
protected:
    void onCollisionEnter(const engine::Collision& hit) override;
};

}  // namespace tidy
