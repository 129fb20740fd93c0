#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// Road markings slide left under the loading screen's car and wrap round,
// so the car seems to drive. Game time: they stand still while an advert
// pauses the game. The dashes are the object's children.
class LoadingRoadDashes : public engine::Component {
public:
    static void declareFields(engine::FieldTable<LoadingRoadDashes>& t);

    float spacing = 240;  // px between dashes
    float speed = 260;    // px per second

protected:
    void update() override;
};

}  // namespace tidy
