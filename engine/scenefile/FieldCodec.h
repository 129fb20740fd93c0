/*
 * Turns a scene-file value into a typed C++ value, with the codec picked at compile time from the
 * field's type. Codecs share one contract: read returns the value, or reports the problem through
 * the context and returns nullopt, so a caller need not report it again. Larger codecs build on
 * smaller ones: vectors and colours use readNumbers, references use readObjectPath, and lists use
 * the codec of their element. A type with no specialisation fails to compile, because the primary
 * template is only declared.
 */
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scenefile/FieldContext.h"

namespace engine {

// How a scene file writes a value of type V, and how it is read back:
// `kind` names it in messages and the scene dump; a `deferred` value (a
// reference) is read once every object of the scene exists.
template <class V, class = void>
struct FieldCodec;

// Covers the integer and floating-point types with one codec. bool counts as arithmetic in C++ but
// is left out, since it is written as true or false and has its own codec below.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr const char* kind = std::is_integral_v<V> ? "whole number" : "number";
    static constexpr bool deferred = false;
    static std::optional<V> read(const FieldValue& v, FieldContext& ctx) {
        // Decided at compile time, so V gets just one of the two branches.
        if constexpr (std::is_integral_v<V>) {
            auto i = v.integer();
            if (!i) {
                ctx.fail(v, std::string("wants a whole number, not ") + v.describe());
                return std::nullopt;
            }
            // Compared while still a long long, because narrowing first would hide the overflow:
            // for an 8-bit unsigned field, 300 would turn into 44 instead of being refused.
            if (*i < static_cast<long long>(std::numeric_limits<V>::lowest()) ||
                *i > static_cast<long long>(std::numeric_limits<V>::max())) {
                ctx.fail(v, "is out of range");
                return std::nullopt;
            }
            return static_cast<V>(*i);
        } else {
            auto d = v.number();
            // Infinity and NaN are refused here along with values that are not numbers.
            if (!d || !std::isfinite(*d)) {
                ctx.fail(v, std::string("wants a number, not ") + v.describe());
                return std::nullopt;
            }
            return static_cast<V>(*d);
        }
    }
};

template <>
struct FieldCodec<bool> {
    static constexpr const char* kind = "true or false";
    static constexpr bool deferred = false;
    static std::optional<bool> read(const FieldValue& v, FieldContext& ctx) {
        auto b = v.boolean();
        // b is returned either way; when empty it already serves as the nullopt.
        if (!b) ctx.fail(v, "wants true or false, not " + v.describe());
        return b;
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* kind = "text";
    static constexpr bool deferred = false;
    // Other codecs call this for names and paths, so the complaint about a value that is not text
    // is made here and they just pass the failure on.
    static std::optional<std::string> read(const FieldValue& v, FieldContext& ctx) {
        auto s = v.text();
        if (!s) ctx.fail(v, "wants text in quotes, not " + v.describe());
        return s;
    }
};

// Numbers in a list: [x, y] or [x, y, z]; a vector field also takes one
// number for all of its parts.
std::optional<std::vector<float>> readNumbers(const FieldValue& v, FieldContext& ctx,
                                              std::size_t least, std::size_t most,
                                              const char* want);

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* kind = "[x, y]";
    static constexpr bool deferred = false;
    static std::optional<Vec2> read(const FieldValue& v, FieldContext& ctx) {
        // With least and most both 2, a list must have exactly two numbers, while a lone 3 gives
        // (3, 3).
        auto n = readNumbers(v, ctx, 2, 2, "[x, y]");
        if (!n) return std::nullopt;
        return Vec2{(*n)[0], (*n)[1]};
    }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr const char* kind = "[x, y] or [x, y, z]";
    static constexpr bool deferred = false;
    static std::optional<Vec3> read(const FieldValue& v, FieldContext& ctx) {
        auto n = readNumbers(v, ctx, 2, 3, "[x, y] or [x, y, z]");
        if (!n) return std::nullopt;
        // A list of two leaves z at 0, so [1, 2] gives (1, 2, 0). A lone 2 gives (2, 2, 2),
        // because readNumbers fills all three parts.
        return Vec3{(*n)[0], (*n)[1], n->size() > 2 ? (*n)[2] : 0.0f};
    }
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
std::optional<Color> readColor(const FieldValue& v, FieldContext& ctx);

template <>
struct FieldCodec<Color> {
    static constexpr const char* kind = "colour \"#RRGGBB[AA]\" or [r, g, b, a]";
    static constexpr bool deferred = false;
    static std::optional<Color> read(const FieldValue& v, FieldContext& ctx) {
        return readColor(v, ctx);
    }
};

// A reference is the path of an object from where the value was written:
// "Car/Bags0", or "." for the piece's own root.
Object* readObjectPath(const FieldValue& v, FieldContext& ctx);

// Deferred, since the path may name an object that is created later in the load. A failed lookup
// has already been reported by the time nullptr arrives here.
template <>
struct FieldCodec<Handle<Object>> {
    static constexpr const char* kind = "object path";
    static constexpr bool deferred = true;
    static std::optional<Handle<Object>> read(const FieldValue& v, FieldContext& ctx) {
        Object* o = readObjectPath(v, ctx);
        if (!o) return std::nullopt;
        return Handle<Object>(o);
    }
};

// Handles any class derived from Component; C must be a complete type here, as is_base_of needs
// its definition. The scene file still names an object, and the component is then looked up on it.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kind = "object path (to its component)";
    static constexpr bool deferred = true;
    static std::optional<Handle<C>> read(const FieldValue& v, FieldContext& ctx) {
        Object* o = readObjectPath(v, ctx);
        if (!o) return std::nullopt;
        C* c = o->getComponent<C>();
        if (!c) {
            // v.text() can be dereferenced without a check, because readObjectPath succeeds only
            // after reading v as text.
            ctx.fail(v, "\"" + *v.text() + "\" has no component of the kind this field wants");
            return std::nullopt;
        }
        return Handle<C>(c);
    }
};

// Reads a list of any type that has a codec, lists included. An empty list is valid and gives an
// empty vector.
template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr const char* kind = "list";
    // A list of references has to wait for the scene's objects just as a single reference does.
    static constexpr bool deferred = FieldCodec<V>::deferred;
    static std::optional<std::vector<V>> read(const FieldValue& v, FieldContext& ctx) {
        auto items = v.list();
        if (!items) {
            ctx.fail(v, std::string("wants a list [...] of ") + FieldCodec<V>::kind + ", not " +
                            v.describe());
            return std::nullopt;
        }
        std::vector<V> out;
        out.reserve(items->size());
        // Reading goes on after a bad item so that each one is reported, but one bad item is
        // enough to refuse the whole list.
        bool ok = true;
        for (const FieldValue& item : *items) {
            auto x = FieldCodec<V>::read(item, ctx);
            if (x) {
                out.push_back(std::move(*x));
            } else {
                ok = false;
            }
        }
        if (!ok) return std::nullopt;
        return out;
    }
};

}  // namespace engine
