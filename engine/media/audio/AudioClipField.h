#pragma once

#include "engine/media/audio/AudioClip.h"
#include "engine/scenefile/AssetNames.h"

namespace engine {

// A sound field of a component: the clip's name, checked when the scene loads.
template <>
struct FieldCodec<AudioClip> {
    static constexpr const char* kind = "sound name";
    static constexpr bool deferred = false;
    static std::optional<AudioClip> read(const FieldValue& v, FieldContext& ctx) {
        auto s = FieldCodec<SoundName>::read(v, ctx);
        if (!s) return std::nullopt;
        return AudioClip::named(s->name);
    }
};

}  // namespace engine
