#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/scenefile/FieldTable.h"

namespace engine {
class SpriteRenderer;
}

namespace tidy {

// Scrolls its object's picture endlessly along its height, as a road under
// a car that seems to drive. The offset follows game time, so changing the
// speed jumps to where that speed would have got by now.
class BGMoveScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<BGMoveScript>& t);

    // Whole pictures per second; positive moves the picture down.
    float scrollSpeed = 0;
    bool startScroll = false;

    bool animating() const override {
        return startScroll && scrollSpeed != 0 && engine::Time::timeScale() > 0;
    }

protected:
    void start() override;
    void update() override;

private:
    engine::Handle<engine::SpriteRenderer> rend;
};

}  // namespace tidy
