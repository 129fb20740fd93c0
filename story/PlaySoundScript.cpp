/*
 * Turns trigger contacts into a start and stop signal for one looping sound. Each stay event
 * compares the tool's position with the one stored at the previous event, and doOnce remembers
 * that the loop was already requested.
 */
#include "story/PlaySoundScript.h"

#include "engine/core/Object.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/physics/Collider.h"
#include "engine/scenefile/FieldTable.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

void stopLoop() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->StopLoop();
}

}  // namespace

engine::Vec3 PlaySoundScript::referencePosition() const {
    const engine::Object& self = object();
    const engine::Object* ref = self.name() == "sponge" || !self.parent() ? &self : self.parent();
    return ref->transform().position();
}

bool PlaySoundScript::isMess(const engine::Collider& other) const {
    return other.object().tag() == tagName;
}

void PlaySoundScript::onTriggerEnter(engine::Collider& other) {
    // Stores a fresh start point, so the first stay is not measured from where an earlier contact
    // ended.
    if (isMess(other)) currentPosition = referencePosition();
}

void PlaySoundScript::onTriggerStay(engine::Collider& other) {
    if (!isMess(other)) return;
    const engine::Vec3 now = referencePosition();
    // A step of 0.004 stops the loop; one of 0.03 starts it, but only if doOnce is still false, so
    // steady rubbing doesn't restart it.
    if (engine::Vec3::distance(currentPosition, now) < kRestDistance) {
        doOnce = false;
        stopLoop();
    } else if (!doOnce) {
        doOnce = true;
        if (SoundManager* sm = SoundManager::instance.get()) sm->PlayLoop(soundToPlay);
    }
    currentPosition = now;
}

void PlaySoundScript::onTriggerExit(engine::Collider& other) {
    if (!isMess(other)) return;
    doOnce = false;
    stopLoop();
}

void PlaySoundScript::declareFields(engine::FieldTable<PlaySoundScript>& t) {
    t.field("soundToPlay", &PlaySoundScript::soundToPlay)
        .field("tagName", &PlaySoundScript::tagName);
}

}  // namespace tidy
