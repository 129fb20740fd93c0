/*
 * Sorts what the ball runs into, the goal by its name and a hole by its tag, and passes it to the
 * maze controller, which is looked up afresh each time.
 */
#include "minigames/BallScript.h"

#include "engine/core/Object.h"
#include "engine/media/render/Camera.h"
#include "engine/physics/Collider.h"
#include "minigames/MazeControllerScript.h"

namespace tidy {

namespace {

MazeControllerScript* controller() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->object().getComponent<MazeControllerScript>() : nullptr;
}

}  // namespace

void BallScript::onTriggerEnter(engine::Collider& other) {
    engine::Object& thing = other.object();
    if (thing.name() == kGoalName) {
        // Turned solid before the lookup, so this happens even when no controller is found.
        other.setTrigger(false);
        if (MazeControllerScript* maze = controller()) maze->GoalReached();
    } else if (thing.tag() == kHoleTag) {
        other.setTrigger(false);
        if (MazeControllerScript* maze = controller()) maze->CollidedWithHole(thing);
    }
}

}  // namespace tidy
