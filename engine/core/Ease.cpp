/*
 * Computes easing curves from closed formulas. applyEase settles the two ends itself and leaves
 * the formulas the progress in between. The Back and Elastic curves leave 0..1 on the way, so a
 * user that needs a bounded value must clamp the result.
 */
#include "engine/core/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas joined end to end. The first reaches 1 at t = 1 / 2.75, since 2.75 squared is
// 7.5625; the later ones dip to 0.75, 0.9375 and 0.984375 and return to 1.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float applyEase(Ease ease, float t) {
    // Returned exactly, because a formula can miss its end: OutElastic at t = 1 would give about
    // 1.0005.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Sets how far the Back curves overshoot: at t = 0.5 OutBack is already about 1.088 and InBack
    // about -0.088.
    const float back = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InBack:
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    // Reached only by a value that is no enumerator, which is treated as linear.
    return t;
}

}  // namespace engine
