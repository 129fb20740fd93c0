/*
 * Turns a clip and a time into a single pose, and builds the stock clips. A factory fills one
 * track, then sets loop and duration; with() joins the tracks of two clips. sample() starts from a
 * neutral pose and folds the tracks in, in list order, without keeping anything between calls, so
 * the caller owns the clock and the end of a clip played once.
 */
#include "engine/media/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// 0..1..0 once per cycle, starting at 0 so a clip starts at the rest pose.
float wave(float t, float hz) {
    // At 1 Hz this gives 0 at t = 0, 0.5 at 0.25, 1 at 0.5 and 0 again at 1.
    return 0.5f - 0.5f * std::cos(kTau * hz * t);
}
}  // namespace

AnimationPose AnimationClip::sample(float time) const {
    AnimationPose pose;
    for (const AnimationTrack& k : tracks) {
        switch (k.kind) {
            case AnimationTrack::Kind::ScalePulse:
                pose.scale *= 1.0f + k.amount * wave(time, k.frequency);
                break;
            case AnimationTrack::Kind::PositionBob:
                pose.position += k.direction * (k.amount * wave(time, k.frequency));
                break;
            case AnimationTrack::Kind::RotationWobble:
                pose.rotation += k.amount * std::sin(kTau * k.frequency * time);
                break;
            case AnimationTrack::Kind::Spin:
                // Whole turns drop out so the angle stays small: 360 degrees a second at 1.25 s is
                // 450, which becomes 90.
                pose.rotation += std::fmod(k.amount * time, 360.0f);
                break;
            case AnimationTrack::Kind::ColorFlash:
                // Blends from the tint the earlier tracks left, so the order of tracks matters
                // here.
                pose.tint = Color::lerp(pose.tint, k.color, wave(time, k.frequency));
                break;
            case AnimationTrack::Kind::AlphaBlink:
                // The amount is the lowest alpha: with 0.25, a wave of 0.5 gives 0.625 and a wave
                // of 1 gives 0.25.
                pose.tint.a *= 1.0f - (1.0f - k.amount) * wave(time, k.frequency);
                break;
            case AnimationTrack::Kind::AlphaFade: {
                // A clip without length counts as finished, which also avoids dividing by zero.
                const float t = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
                pose.tint.a *= k.amount + (k.to - k.amount) * t;
                break;
            }
            case AnimationTrack::Kind::Frames:
                if (!k.frames.empty()) {
                    // Negative time is raised to 0 before the cast to an unsigned index. At 8
                    // frames a second, 0.5 s gives 4, which in a list of three wraps to index 1.
                    const auto i = static_cast<std::size_t>(std::max(0.0f, time * k.frequency));
                    pose.sprite = k.frames[i % k.frames.size()];
                }
                break;
        }
    }
    return pose;
}

AnimationClip AnimationClip::pulse(float amount, float hz) {
    return {{{AnimationTrack::Kind::ScalePulse, amount, hz}}, true, 1.0f / hz};
}

AnimationClip AnimationClip::bob(float height, float hz) {
    return {{{AnimationTrack::Kind::PositionBob, height, hz}}, true, 1.0f / hz};
}

AnimationClip AnimationClip::wobble(float degrees, float hz) {
    return {{{AnimationTrack::Kind::RotationWobble, degrees, hz}}, true, 1.0f / hz};
}

AnimationClip AnimationClip::spin(float degreesPerSecond) {
    // Spin reads neither frequency nor duration, but a duration above 0 keeps
    // Animator::animating() true.
    return {{{AnimationTrack::Kind::Spin, degreesPerSecond, 1}}, true, 1};
}

AnimationClip AnimationClip::flash(Color color, float hz, float duration) {
    AnimationTrack t{AnimationTrack::Kind::ColorFlash, 0, hz};
    t.color = color;
    return {{t}, false, duration};
}

AnimationClip AnimationClip::blink(float hz, float minAlpha) {
    return {{{AnimationTrack::Kind::AlphaBlink, minAlpha, hz}}, true, 1.0f / hz};
}

AnimationClip AnimationClip::fade(float from, float to, float duration) {
    AnimationTrack t{AnimationTrack::Kind::AlphaFade, from, 0};
    t.to = to;
    // Held when it has no length: a looping clip of duration 0 never asks
    // for another frame.
    return {{t}, duration <= 0, std::max(duration, 0.0f)};
}

AnimationClip AnimationClip::frames(std::vector<std::string> names, float fps) {
    AnimationTrack t{AnimationTrack::Kind::Frames, 0, fps};
    // Counted before the names are moved away below; three names at 8 a second last 0.375 s.
    const float duration = names.empty() ? 1.0f : static_cast<float>(names.size()) / fps;
    t.frames = std::move(names);
    return {{t}, true, duration};
}

AnimationClip AnimationClip::with(const AnimationClip& other) const {
    AnimationClip c = *this;
    c.tracks.insert(c.tracks.end(), other.tracks.begin(), other.tracks.end());
    // One clip that ends makes the whole end: a looping pulse joined with a 1 s flash plays once,
    // for the longer of the two durations.
    c.loop = loop && other.loop;
    c.duration = std::max(duration, other.duration);
    return c;
}

}  // namespace engine
