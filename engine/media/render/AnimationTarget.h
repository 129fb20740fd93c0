#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

// What an Animator changes on a drawn thing besides its transform: a tint
// on top of its colour and, where it shows a picture, the picture.
class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    virtual void setAnimationTint(Color c) = 0;
    // An empty name leaves the picture as it is, unless the target keeps
    // no picture of its own apart from the animation's.
    virtual void setAnimationSprite(std::string name) = 0;
};

}  // namespace engine
