#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// Sits on a tool's working end and loops the scrubbing sound while the tool
// moves over a mess (an object tagged `tagName`); the loop stops as soon as
// the tool rests or leaves the mess.
class PlaySoundScript : public engine::Component {
public:
    engine::AudioClip soundToPlay;
    std::string tagName;
    engine::Vec3 currentPosition;
    bool doOnce = false;

    // Moves less than this between two physics steps count as resting.
    static constexpr float kRestDistance = 0.01f;

    static void declareFields(engine::FieldTable<PlaySoundScript>& t);

protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // The sponge carries its own collider; the brush's and the mop's working
    // ends are children of the tool that moves.
    engine::Vec3 referencePosition() const;
    bool isMess(const engine::Collider& other) const;
};

}  // namespace tidy
