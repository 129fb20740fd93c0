#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/render/AnimationClip.h"

namespace engine {

template <class T>
class FieldTable;

class Object;

// Named states played on demand, each a clip of offsets from the rest pose.
// The offsets are added as changes from one frame to the next, so a tween
// moving or scaling the same object keeps working under a clip; colour and
// sprite go to the renderer's animation tint and sprite, on top of what the
// game sets. The target is a child named "visual" when there is one (so a
// bob does not move the object's collider), else the object itself.
class Animator : public Component {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<Animator>& t);

    void addState(std::string name, AnimationClip clip);
    // setBool(param, true) plays `whenTrue`, false plays `whenFalse`.
    void addBoolState(std::string param, std::string whenTrue, std::string whenFalse);
    // The state played when the animator starts (the first one added if unset).
    void setDefaultState(std::string name) { default_ = std::move(name); }

    // Unknown names are logged and change nothing. Playing the current state
    // again restarts it.
    void play(const std::string& state);
    void setBool(const std::string& param, bool value);
    bool getBool(const std::string& param) const;
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    bool hasState(const std::string& name) const { return states_.contains(name); }

    // Back to the pose captured when the animator first ran, and to the
    // default state's beginning.
    void resetPose();

    // Playing a clip while game time runs.
    bool animating() const override;
    bool loopsForever() const override;

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    struct BoolParam {
        std::string whenTrue, whenFalse;
        bool value = false;
    };
    Object& target() const;
    void capture();
    void apply(const AnimationPose& pose);

    std::map<std::string, AnimationClip> states_;
    std::map<std::string, BoolParam> params_;
    std::string default_;
    std::string first_;
    std::string current_;
    float time_ = 0;
    AnimationPose applied_;
    bool captured_ = false;
    Vec3 restPosition_;
    float restRotation_ = 0;
    Vec3 restScale_;
};

}  // namespace engine
