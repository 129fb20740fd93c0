#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

// What a clip does to its object at one moment, as offsets from the rest
// pose: added to position and rotation, multiplied into scale and colour.
struct AnimationPose {
    Vec3 position;
    float rotation = 0;
    float scale = 1;
    Color tint;
    std::string sprite;  // empty: leave the sprite alone
};

// One motion of a clip. Periodic tracks repeat `frequency` times a second.
struct AnimationTrack {
    enum class Kind {
        ScalePulse,
        PositionBob,
        RotationWobble,
        Spin,
        ColorFlash,
        AlphaBlink,
        AlphaFade,
        Frames
    };
    Kind kind = Kind::ScalePulse;
    float amount = 0;     // scale fraction, world units, degrees (per second for Spin)
    float frequency = 1;  // cycles per second (frames per second for Frames)
    Vec3 direction{0, 1, 0};
    float to = 0;  // AlphaFade: the alpha it ends at (it starts at `amount`)
    Color color;
    std::vector<std::string> frames;
};

// A named state's motion: a few tracks, looping or played once.
struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    bool loop = true;
    float duration = 1;  // seconds; a clip played once ends here

    AnimationPose sample(float time) const;

    // The game's stock clips.
    static AnimationClip pulse(float amount = 0.08f, float hz = 1.2f);
    static AnimationClip bob(float height = 0.06f, float hz = 3.0f);
    static AnimationClip wobble(float degrees = 6.0f, float hz = 1.5f);
    static AnimationClip spin(float degreesPerSecond = 360.0f);
    static AnimationClip flash(Color color = Color(1, 1, 1, 1), float hz = 4.0f,
                               float duration = 1.0f);
    static AnimationClip blink(float hz = 2.0f, float minAlpha = 0.0f);
    // Alpha from `from` to `to` over `duration`, once; a clip of no duration
    // holds `to` (a rest state, such as a flash waiting unseen).
    static AnimationClip fade(float from, float to, float duration);
    static AnimationClip frames(std::vector<std::string> names, float fps = 8.0f);
    static AnimationClip idle() { return {}; }
    // Tracks of both clips together.
    AnimationClip with(const AnimationClip& other) const;
};

}  // namespace engine
