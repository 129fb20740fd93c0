/*
 * Fills in whichever outputs the scene left unset, then publishes itself as the shared instance
 * through which sounds are played. Each call reaches its output through a handle and does nothing
 * once that output is gone.
 */
#include "shell/SoundManager.h"

#include "engine/core/Object.h"

namespace tidy {

void SoundManager::awake() {
    if (!effectSource) effectSource = object().addComponent<engine::AudioSource>();
    if (!buttonSource) buttonSource = object().addComponent<engine::AudioSource>();
    if (!loopSource) {
        auto& loop = object().addComponent<engine::AudioSource>();
        loop.setLoop(true);
        loopSource = loop;
    }
}

void SoundManager::start() {
    // Set in start, not awake, so code running before then can still find the instance empty.
    instance = handleAs<SoundManager>();
}

void SoundManager::PlayEffect(const engine::AudioClip& x) {
    if (auto* s = effectSource.get()) s->playOneShot(x);
}

void SoundManager::ButtonTap(const engine::AudioClip& X) {
    if (auto* s = buttonSource.get()) s->playOneShot(X);
}

void SoundManager::PlayLoop(const engine::AudioClip& x) {
    if (auto* s = loopSource.get()) {
        s->setClip(x);
        s->play();
    }
}

void SoundManager::StopLoop() {
    if (auto* s = loopSource.get()) {
        s->stop();
        s->setClip({});
    }
}

void SoundManager::ChangeVolume(float value) {
    if (auto* s = effectSource.get()) s->setVolume(value);
    if (auto* s = loopSource.get()) s->setVolume(value);
}

}  // namespace tidy
