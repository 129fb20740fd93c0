#pragma once

#include "engine/core/Component.h"
#include "engine/scenefile/FieldTable.h"

namespace tidy {

// On an eyelid drawn over an open eye: shows it for a quarter of a second
// now and then, so the character blinks. The eye starts open.
class EyeScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<EyeScript>& t);

    static constexpr float kBlinkSeconds = 0.25f;

    float minDelay = 2.0f;
    float maxDelay = 5.0f;
    bool IsSpriteRendererBased = true;
    bool IsImageBased = false;

    void OpenEyeLid();
    void CloseEyeLid();

protected:
    void start() override { OpenEyeLid(); }

private:
    void showLid(bool on);
};

}  // namespace tidy
