#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// Maps linear progress 0..1 onto the curve; 0 and 1 are kept.
float applyEase(Ease ease, float t);

}  // namespace engine
