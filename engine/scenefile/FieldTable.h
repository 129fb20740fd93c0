#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/scenefile/AssetNames.h"
#include "engine/scenefile/ComponentType.h"
#include "engine/scenefile/FieldCodec.h"

namespace engine {

// Calls made by an event field, read from { target = "Path", method = "Name",
// arg = ... } or a list of them.
std::vector<std::function<void()>> readEventCalls(const FieldValue& v, FieldContext& ctx);

// How a component declares, beside its own code, the fields a scene file may
// set and the methods an event may call:
//
//     void SpriteRenderer::declareFields(FieldTable<SpriteRenderer>& t) {
//         t.sprite("sprite", &SpriteRenderer::setSprite).field("order", ...);
//     }
//
// Fields are set in the order they are declared, whatever the file's order.
template <class T>
class FieldTable {
public:
    explicit FieldTable(ComponentType& type) : type_(type) {}

    // A field read as V and handed to `set(T&, V)`.
    template <class V, class Fn>
    FieldTable& custom(std::string name, Fn set) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<V>::kind;
        f.deferred = FieldCodec<V>::deferred;
        f.apply = [set](Component& c, const FieldValue& v, FieldContext& ctx) {
            if (auto x = FieldCodec<V>::read(v, ctx)) set(static_cast<T&>(c), std::move(*x));
        };
        replace(std::move(f));
        return *this;
    }

    // A public member.
    template <class V, class B>
    FieldTable& field(std::string name, V B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        return custom<V>(std::move(name), [member](T& t, V v) { t.*member = std::move(v); });
    }
    // A setter.
    template <class A, class B>
    FieldTable& field(std::string name, void (B::*setter)(A)) {
        static_assert(std::is_base_of_v<B, T>);
        using V = std::remove_cvref_t<A>;
        return custom<V>(std::move(name), [setter](T& t, V v) { (t.*setter)(std::move(v)); });
    }

    // A picture by name, through a setter or a text member.
    template <class S>
    FieldTable& sprite(std::string name, S target) {
        return custom<SpriteName>(std::move(name),
                                  [target](T& t, SpriteName s) { assign(t, target, s.name); });
    }
    template <class S>
    FieldTable& sprites(std::string name, S target) {
        return custom<std::vector<SpriteName>>(std::move(name),
                                               [target](T& t, std::vector<SpriteName> s) {
                                                   std::vector<std::string> names;
                                                   for (auto& x : s)
                                                       names.push_back(std::move(x.name));
                                                   assign(t, target, std::move(names));
                                               });
    }

    // An enumeration written by the names of its values.
    template <class E, class S>
    FieldTable& enumeration(std::string name, S target,
                            std::initializer_list<std::pair<const char*, E>> values) {
        std::vector<std::pair<std::string, E>> table(values.begin(), values.end());
        std::string kind = "one of";
        for (const auto& [n, e] : table) kind += " \"" + n + "\"";
        FieldInfo f;
        f.name = std::move(name);
        f.kind = kind;
        f.apply = [target, table, kind](Component& c, const FieldValue& v, FieldContext& ctx) {
            auto s = FieldCodec<std::string>::read(v, ctx);
            if (!s) return;
            for (const auto& [n, e] : table) {
                if (n == *s) {
                    assign(static_cast<T&>(c), target, e);
                    return;
                }
            }
            ctx.fail(v, "\"" + *s + "\" is not " + kind);
        };
        replace(std::move(f));
        return *this;
    }

    // An event: the calls it makes are bound to named methods.
    template <class B>
    FieldTable& event(std::string name, Signal<> B::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = "event { target = \"Path\", method = \"Name\"[, arg = ...] }";
        f.deferred = true;
        f.apply = [member](Component& c, const FieldValue& v, FieldContext& ctx) {
            for (auto& call : readEventCalls(v, ctx)) (static_cast<T&>(c).*member).bind(call);
        };
        replace(std::move(f));
        return *this;
    }

    // A method an event may name.
    template <class B>
    FieldTable& method(std::string name, void (B::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.bind = [fn](Component& c, const std::optional<FieldValue>& arg,
                      FieldContext& ctx) -> std::function<void()> {
            if (arg) {
                ctx.fail(*arg, "this method takes no argument");
                return {};
            }
            Handle<T> h(static_cast<T*>(&c));
            return [h, fn] {
                if (T* t = h.get()) (t->*fn)();
            };
        };
        type_.methods.push_back(std::move(m));
        return *this;
    }
    // An object argument is written as its path, and the call is skipped
    // once that object is gone.
    template <class B, class A>
    FieldTable& method(std::string name, void (B::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        constexpr bool byPath = std::is_same_v<V, Object>;
        using Read = std::conditional_t<byPath, Handle<Object>, V>;
        MethodInfo m;
        m.name = std::move(name);
        m.argumentKind = FieldCodec<Read>::kind;
        m.bind = [fn](Component& c, const std::optional<FieldValue>& arg,
                      FieldContext& ctx) -> std::function<void()> {
            if (!arg) return {};  // the loader has said that it is missing
            auto x = FieldCodec<Read>::read(*arg, ctx);
            if (!x) return {};
            Handle<T> h(static_cast<T*>(&c));
            return [h, fn, v = *x] {
                T* t = h.get();
                if constexpr (byPath) {
                    if (t && v) (t->*fn)(*v.get());
                } else {
                    if (t) (t->*fn)(v);
                }
            };
        };
        type_.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <class S, class V>
    static void assign(T& t, S target, V&& v) {
        if constexpr (std::is_member_function_pointer_v<S>) {
            (t.*target)(std::forward<V>(v));
        } else if constexpr (std::is_member_object_pointer_v<S>) {
            t.*target = std::forward<V>(v);
        } else {
            target(t, std::forward<V>(v));
        }
    }

    void replace(FieldInfo f) {
        for (FieldInfo& old : type_.fields) {
            if (old.name == f.name) {
                old = std::move(f);
                return;
            }
        }
        type_.fields.push_back(std::move(f));
    }

    ComponentType& type_;
};

}  // namespace engine
