#include "engine/media/render/Animator.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/platform/Log.h"

namespace engine {

void Animator::addState(std::string name, AnimationClip clip) {
    if (first_.empty()) first_ = name;
    states_[std::move(name)] = std::move(clip);
}

void Animator::addBoolState(std::string param, std::string whenTrue, std::string whenFalse) {
    params_[std::move(param)] = {std::move(whenTrue), std::move(whenFalse), false};
}

Object& Animator::target() const {
    if (Object* v = object().findChild("visual")) return *v;
    return object();
}

void Animator::capture() {
    if (captured_) return;
    const Transform& t = target().transform();
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
    restScale_ = t.localScale();
    captured_ = true;
}

void Animator::start() {
    capture();
    if (current_.empty()) {
        const std::string& d = default_.empty() ? first_ : default_;
        if (!d.empty()) play(d);
    }
}

void Animator::play(const std::string& state) {
    if (!states_.contains(state)) {
        Log::error("animator on '" + object().name() + "': no state '" + state + "'");
        return;
    }
    capture();
    current_ = state;
    time_ = 0;
    apply(states_[state].sample(0));
}

void Animator::setBool(const std::string& param, bool value) {
    auto it = params_.find(param);
    if (it == params_.end()) {
        Log::error("animator on '" + object().name() + "': no parameter '" + param + "'");
        return;
    }
    if (it->second.value == value && !current_.empty()) return;
    it->second.value = value;
    play(value ? it->second.whenTrue : it->second.whenFalse);
}

bool Animator::getBool(const std::string& param) const {
    auto it = params_.find(param);
    return it != params_.end() && it->second.value;
}

void Animator::apply(const AnimationPose& pose) {
    Object& obj = target();
    Transform& t = obj.transform();
    t.setLocalPosition(t.localPosition() + (pose.position - applied_.position));
    t.setLocalRotation(t.localRotation() + (pose.rotation - applied_.rotation));
    if (applied_.scale != 0) {
        const float k = pose.scale / applied_.scale;
        const Vec3 s = t.localScale();
        t.setLocalScale(Vec3{s.x * k, s.y * k, s.z});
    }
    // A sprite first, as an object may carry a UI graphic beside it.
    AnimationTarget* drawn = obj.getComponent<SpriteRenderer>();
    if (!drawn) drawn = obj.getComponent<AnimationTarget>();
    if (drawn) {
        drawn->setAnimationTint(pose.tint);
        drawn->setAnimationSprite(pose.sprite);
    }
    applied_ = pose;
}

void Animator::update() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    time_ += Time::deltaTime();
    const AnimationClip& clip = it->second;
    if (!clip.loop && time_ >= clip.duration) {
        // A clip played once hands back to the default state.
        const std::string& d = default_.empty() ? first_ : default_;
        if (!d.empty() && d != current_) {
            apply(AnimationPose{});
            play(d);
        } else {
            apply(AnimationPose{});
            current_.clear();
        }
        return;
    }
    apply(clip.sample(time_));
}

bool Animator::animating() const {
    auto it = states_.find(current_);
    return it != states_.end() && it->second.duration > 0 && Time::timeScale() > 0;
}

void Animator::onDisable() {
    apply(AnimationPose{});
}

void Animator::resetPose() {
    capture();
    applied_ = AnimationPose{};
    Transform& t = target().transform();
    t.setLocalPosition(restPosition_);
    t.setLocalRotation(restRotation_);
    t.setLocalScale(restScale_);
    apply(AnimationPose{});
    current_.clear();
    time_ = 0;
    const std::string& d = default_.empty() ? first_ : default_;
    if (!d.empty() && isActiveAndEnabled()) play(d);
}

}  // namespace engine
