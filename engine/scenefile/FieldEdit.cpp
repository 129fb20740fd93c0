/*
 * Sets one plain field of a live object from text, using the field tables that scene files are
 * read with. The target is split into kind and field, both are looked up in the registry, and the
 * object's matching component is found. The text is then parsed as a TOML value and handed to the
 * field's apply with a context that collects the error. An empty result means that no error was
 * recorded.
 */
#include "engine/scenefile/FieldEdit.h"

#include <toml++/toml.h>

#include "engine/core/Object.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldContext.h"

namespace engine {

namespace {

// Plain values only: paths and methods are refused before a field is set.
class PlainValues : public FieldContext {
public:
    // Keeps the first message, as setField returns only one.
    void fail(const FieldValue&, std::string message) override {
        if (error.empty()) error = std::move(message);
    }
    Object* object(const FieldValue& value, const std::string&) override {
        fail(value, "a reference cannot be set here");
        return nullptr;
    }
    std::function<void()> method(const FieldValue& value, Object&, const std::string&,
                                 const std::optional<FieldValue>&) override {
        fail(value, "an event cannot be set here");
        return {};
    }
    // A missing picture or sound shows as the placeholder, as in play.
    bool spriteExists(const std::string&) const override { return true; }
    bool soundExists(const std::string&) const override { return true; }

    std::string error;
};

}  // namespace

std::string setField(Object& object, std::string_view target, std::string_view written,
                     const ComponentRegistry& registry) {
    const std::size_t dot = target.find('.');
    // Both sides of the first dot must be non-empty: "Mover.speed" splits into "Mover" and
    // "speed", while ".speed" and "Mover." are refused.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) {
        return "\"" + std::string(target) + "\" is not Kind.field";
    }
    const std::string_view kind = target.substr(0, dot);
    const std::string_view name = target.substr(dot + 1);
    const ComponentType* type = registry.find(kind);
    if (!type) return "no component kind \"" + std::string(kind) + "\"";
    const FieldInfo* field = type->field(name);
    if (!field) return std::string(kind) + " has no field \"" + std::string(name) + "\"";
    // Deferred fields need the scene's objects by path, which PlainValues does not offer, so they
    // are refused before anything is applied.
    if (field->deferred) return std::string(target) + " is a reference or an event";
    Component* component = nullptr;
    for (const auto& c : object.components()) {
        // The test is a dynamic_cast, so a component of a derived class matches too. Only the
        // first match is set when the object has several.
        if (type->is(*c)) {
            component = c.get();
            break;
        }
    }
    if (!component) return object.name() + " has no " + std::string(kind);

    toml::table doc;
    try {
        // Parsing as a one-line document gives the text the same types as in a scene file: 3 is a
        // number, [1, 2] a list. A bare #4A2C40 begins a TOML comment, so parsing fails and the
        // fallback keeps it as text, which the colour codec can read.
        doc = toml::parse("value = " + std::string(written));
    } catch (const toml::parse_error&) {
        // Not a number, list or quoted text: the words themselves.
        doc.insert_or_assign("value", std::string(written));
    }
    const toml::node* node = doc.get("value");
    if (!node) return "\"" + std::string(written) + "\" is not one value";
    // The FieldValue is built from pointers into doc and to origin, so both must stay alive until
    // apply returns.
    const FieldOrigin origin{"script", nullptr};
    PlainValues ctx;
    field->apply(*component, FieldValue(node, &origin), ctx);
    return ctx.error;
}

}  // namespace engine
