/*
 * Holds the readers that the codecs share for number lists, colours, object paths and event calls.
 * They report a problem to the context at the value that caused it, then return an empty result.
 * Number and colour readers stop at the first problem, while the event reader goes on to the next
 * call.
 */
#include "engine/scenefile/FieldCodec.h"

#include <cstdlib>

#include "engine/scenefile/FieldTable.h"

namespace engine {

std::optional<std::vector<float>> readNumbers(const FieldValue& v, FieldContext& ctx,
                                              std::size_t least, std::size_t most,
                                              const char* want) {
    if (auto one = v.number()) {
        if (!std::isfinite(*one)) {
            ctx.fail(v, "is not a finite number");
            return std::nullopt;
        }
        // One number stands for all parts: 2 with most = 3 gives {2, 2, 2}.
        return std::vector<float>(most, static_cast<float>(*one));
    }
    auto items = v.list();
    // A value that is no list and a list of the wrong length share this message, which gives the
    // count for a list and a description otherwise.
    if (!items || items->size() < least || items->size() > most) {
        ctx.fail(v, std::string("wants ") + want + ", not " +
                        (items ? std::to_string(items->size()) + " numbers" : v.describe()));
        return std::nullopt;
    }
    std::vector<float> out;
    for (const FieldValue& item : *items) {
        auto d = item.number();
        if (!d || !std::isfinite(*d)) {
            ctx.fail(item, std::string("wants ") + want + " of numbers, not " + item.describe());
            return std::nullopt;
        }
        out.push_back(static_cast<float>(*d));
    }
    return out;
}

std::optional<Color> readColor(const FieldValue& v, FieldContext& ctx) {
    if (auto s = v.text()) {
        // The digits are checked first because strtoul would quietly stop at a bad one.
        const bool shaped = (s->size() == 7 || s->size() == 9) && (*s)[0] == '#' &&
                            s->find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped) {
            ctx.fail(v, "\"" + *s + "\" is not a colour like \"#4A2C40\" or \"#4A2C40FF\"");
            return std::nullopt;
        }
        const unsigned long bits = std::strtoul(s->c_str() + 1, nullptr, 16);
        // Eight digits carry alpha in the lowest byte, so it is shifted out: 0x4A2C4080 becomes
        // 0x4A2C40.
        Color c = Color::hex(static_cast<std::uint32_t>(s->size() == 7 ? bits : bits >> 8));
        // Maps 0..255 to 0..1, so 80 (128) gives about 0.502 and FF gives 1.
        if (s->size() == 9) c.a = static_cast<float>(bits & 0xFF) / 255.0f;
        return c;
    }
    auto n = readNumbers(v, ctx, 3, 4, "[r, g, b] or [r, g, b, a]");
    if (!n) return std::nullopt;
    if (n->size() == 3) return Color((*n)[0], (*n)[1], (*n)[2], 1);
    return Color((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

Object* readObjectPath(const FieldValue& v, FieldContext& ctx) {
    auto path = FieldCodec<std::string>::read(v, ctx);
    if (!path) return nullptr;
    return ctx.object(v, *path);
}

std::vector<std::function<void()>> readEventCalls(const FieldValue& v, FieldContext& ctx) {
    std::vector<FieldValue> items;
    // A single call may be written without the list around it.
    if (auto l = v.list()) {
        items = std::move(*l);
    } else {
        items.push_back(v);
    }
    std::vector<std::function<void()>> calls;
    for (const FieldValue& item : items) {
        auto target = item.member("target");
        auto method = item.member("method");
        if (!item.isTable() || !target || !method) {
            ctx.fail(item, "wants { target = \"Path\", method = \"Name\" }");
            // A bad entry is dropped but the rest are still read, so one load can report several
            // mistakes.
            continue;
        }
        Object* o = readObjectPath(*target, ctx);
        // Read before o is tested, so a bad path and a bad method value are both reported.
        auto name = FieldCodec<std::string>::read(*method, ctx);
        if (!o || !name) continue;
        if (auto call = ctx.method(*method, *o, *name, item.member("arg"))) {
            calls.push_back(std::move(call));
        }
    }
    return calls;
}

}  // namespace engine
