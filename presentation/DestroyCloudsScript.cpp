/*
 * Destroys tagged clouds that enter the trigger and drops the front handle of the drifting list.
 * That handle belongs to the same cloud as long as clouds arrive in the order they were spawned.
 */
#include "presentation/DestroyCloudsScript.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Camera.h"
#include "engine/physics/Collider.h"
#include "presentation/CloudAnimation.h"

namespace tidy {

void DestroyCloudsScript::onTriggerEnter(engine::Collider& other) {
    engine::Object& cloud = other.object();
    if (!cloud.compareTag(kCloudTag)) return;
    object().scene().destroy(cloud);
    if (engine::Camera* camera = engine::Camera::main()) {
        if (auto* clouds = camera->object().getComponent<CloudAnimation>()) clouds->removeOldest();
    }
}

}  // namespace tidy
