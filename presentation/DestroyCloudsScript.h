#pragma once

#include "engine/core/Component.h"

namespace tidy {

// The despawn zone at the end of the clouds' drift: a cloud that enters is
// removed, and the drifting list on the main camera forgets its oldest.
class DestroyCloudsScript : public engine::Component {
public:
    static constexpr const char* kCloudTag = "cloud";

protected:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace tidy
