#pragma once

#include <string>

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
    // A sprite lid drawn for one picture of the sprite it sits on (its
    // parent's, as eyelids over one pose of a character): it is drawn in
    // that sprite's layer and order, just above it, and only while that
    // sprite shows this picture, so that it never hangs beside the eyes of
    // another pose. Empty: the lid shows whatever its parent draws.
    std::string pose;

    void OpenEyeLid();
    void CloseEyeLid();

protected:
    void start() override { OpenEyeLid(); }
    void lateUpdate() override;

private:
    void showLid(bool on);
    void drawSprite();

    bool closed_ = false;
};

}  // namespace tidy
