#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/scenefile/FieldTable.h"

namespace tidy {

// On a traffic car: once spawned it keeps its lane and drives down to the
// height of `movePoint`, where it would stop if the barrier did not take it.
class MoveOtherCars : public engine::Component {
public:
    engine::Handle<engine::Object> movePoint;
    bool moveCar = false;
    float moveSpeed = 0;
    engine::Vec3 carPosition;

    static void declareFields(engine::FieldTable<MoveOtherCars>& t);

protected:
    void update() override;
};

}  // namespace tidy
