/*
 * Moves a car at a steady speed towards the height of a point, once its flag is set.
 */
#include "minigames/MoveOtherCars.h"

#include "engine/core/Time.h"

namespace tidy {

void MoveOtherCars::declareFields(engine::FieldTable<MoveOtherCars>& t) {
    t.field("movePoint", &MoveOtherCars::movePoint)
        .field("moveCar", &MoveOtherCars::moveCar)
        .field("moveSpeed", &MoveOtherCars::moveSpeed);
}

void MoveOtherCars::update() {
    if (!moveCar) return;
    const engine::Object* point = movePoint.get();
    if (!point) return;
    const engine::Vec3 target{carPosition.x, point->transform().position().y, 0};
    // The position is kept in carPosition and never read from the transform, so it must hold the
    // starting place before moveCar is set.
    carPosition =
        engine::Vec3::moveTowards(carPosition, target, moveSpeed * engine::Time::deltaTime());
    transform().setPosition(carPosition);
}

}  // namespace tidy
