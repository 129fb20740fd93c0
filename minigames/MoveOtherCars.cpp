#include "minigames/MoveOtherCars.h"

#include <cmath>

#include "engine/core/Time.h"

namespace tidy {

void MoveOtherCars::update() {
    if (!moveCar) return;
    const engine::Object* point = movePoint.get();
    if (!point) return;
    const engine::Vec3 target{carPosition.x, point->transform().position().y, 0};
    const float dx = target.x - carPosition.x, dy = target.y - carPosition.y;
    const float gap = std::sqrt(dx * dx + dy * dy);
    const float step = moveSpeed * engine::Time::deltaTime();
    if (gap <= step || gap == 0) {
        carPosition = target;
    } else {
        carPosition = {carPosition.x + dx / gap * step, carPosition.y + dy / gap * step, 0};
    }
    transform().setPosition(carPosition);
}

}  // namespace tidy
