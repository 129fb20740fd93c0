/*
 * Passes a crash of the child's car on to the drive's controller, ignoring contact with anything
 * not tagged as traffic.
 */
#include "minigames/CarCollisionScript.h"

#include "engine/media/render/Camera.h"
#include "engine/physics/Collision.h"
#include "minigames/CarControllerScript.h"
#include "minigames/MoveOtherCars.h"

namespace tidy {

void CarCollisionScript::onCollisionEnter(const engine::Collision& hit) {
    engine::Object* other = hit.object.get();
    if (!other || !other->compareTag(CarControllerScript::kCarTag)) return;
    // Comes before the camera check, so the car that was hit stops even without a controller.
    if (auto* mover = other->getComponent<MoveOtherCars>()) mover->moveCar = false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (auto* controller = camera->object().getComponent<CarControllerScript>()) {
        controller->CarCrashed();
    }
}

}  // namespace tidy
