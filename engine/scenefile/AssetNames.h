/*
 * Gives picture and sound names their own types, so that the codec picked by a field's type can
 * check them against the known assets. Both codecs first read plain text through
 * FieldCodec<std::string>, which reports a value that is not text, and then ask the context
 * whether the name exists.
 */
#pragma once

#include <string>

#include "engine/scenefile/FieldCodec.h"

namespace engine {

// Text fields that name a picture or a sound: checked when the scene loads.
struct SpriteName {
    std::string name;
};
struct SoundName {
    std::string name;
};

template <>
struct FieldCodec<SpriteName> {
    static constexpr const char* kind = "picture name";
    static constexpr bool deferred = false;
    static std::optional<SpriteName> read(const FieldValue& v, FieldContext& ctx) {
        auto s = FieldCodec<std::string>::read(v, ctx);
        if (!s) return std::nullopt;
        // An empty name skips the lookup and is accepted, so a field may be written as "".
        if (!s->empty() && !ctx.spriteExists(*s)) {
            ctx.fail(v, "no picture is called \"" + *s + "\"");
            return std::nullopt;
        }
        return SpriteName{*s};
    }
};

template <>
struct FieldCodec<SoundName> {
    static constexpr const char* kind = "sound name";
    static constexpr bool deferred = false;
    static std::optional<SoundName> read(const FieldValue& v, FieldContext& ctx) {
        auto s = FieldCodec<std::string>::read(v, ctx);
        if (!s) return std::nullopt;
        // The same rule as for pictures: only a non-empty name is looked up.
        if (!s->empty() && !ctx.soundExists(*s)) {
            ctx.fail(v, "no sound is called \"" + *s + "\"");
            return std::nullopt;
        }
        return SoundName{*s};
    }
};

}  // namespace engine
