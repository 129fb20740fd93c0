#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/render/Animator.h"
#include "engine/media/ui/Image.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// On the timer bar: once little time is left the fill turns coral and the
// clock shakes, so a child who cannot read numbers still sees time running
// out.
class MinigameTimerPiece : public engine::Component {
public:
    static void declareFields(engine::FieldTable<MinigameTimerPiece>& t);

    static constexpr float kLowFrom = 0.25f;

    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Animator> clock;
    std::string normalSprite = "mg_timer_fill";
    std::string lowSprite = "mg_timer_fill_low";

protected:
    void lateUpdate() override;

private:
    bool low_ = false;
};

}  // namespace tidy
