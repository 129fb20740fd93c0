/*
 * Takes traffic out of the scene on either kind of contact, both of which end in remove(), where
 * objects without the car tag are left alone.
 */
#include "minigames/DestroyCarScript.h"

#include "engine/core/Scene.h"
#include "engine/media/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "minigames/CarControllerScript.h"

namespace tidy {

void DestroyCarScript::onCollisionEnter(const engine::Collision& hit) {
    if (engine::Object* other = hit.object.get()) remove(*other);
}

void DestroyCarScript::onTriggerEnter(engine::Collider& other) {
    remove(other.object());
}

void DestroyCarScript::remove(engine::Object& car) {
    if (!car.compareTag(CarControllerScript::kCarTag)) return;
    if (engine::Camera* camera = engine::Camera::main()) {
        if (auto* controller = camera->object().getComponent<CarControllerScript>()) {
            // Told before the destroy, because the controller builds a handle from the car to find
            // its entry.
            controller->CarDestroyed(car);
        }
    }
    object().scene().destroy(car);
}

}  // namespace tidy
