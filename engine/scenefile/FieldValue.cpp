/*
 * Reads a parsed TOML node as the plain types a field wants, so that the header needs no parser
 * types. Each accessor turns the untyped node pointer back into a toml::node through at() and
 * answers nullopt when the node holds another type, so a caller can try one type after another. A
 * value is only a view: its node and its origin have to outlive it, and a default-constructed one
 * has no node to ask.
 */
#include "engine/scenefile/FieldValue.h"

#include <toml++/toml.h>
#include <sstream>

namespace engine {

namespace {
const toml::node& at(const void* n) {
    return *static_cast<const toml::node*>(n);
}
}  // namespace

int FieldValue::line() const {
    return static_cast<int>(at(node_).source().begin.line);
}

std::string FieldValue::describe() const {
    switch (at(node_).type()) {
        case toml::node_type::integer:
        case toml::node_type::floating_point:
            return "a number";
        case toml::node_type::boolean:
            return "true or false";
        case toml::node_type::string:
            return "text";
        case toml::node_type::array:
            return "a list";
        case toml::node_type::table:
            return "a table";
        default:
            return "a date or time";
    }
}

// Takes integers too, so a field of this kind accepts both 3 and 3.0; integer() below refuses 3.0.
std::optional<double> FieldValue::number() const {
    const toml::node& n = at(node_);
    if (auto i = n.as_integer()) return static_cast<double>(i->get());
    if (auto f = n.as_floating_point()) return f->get();
    return std::nullopt;
}

std::optional<long long> FieldValue::integer() const {
    if (auto i = at(node_).as_integer()) return i->get();
    return std::nullopt;
}

std::optional<bool> FieldValue::boolean() const {
    if (auto b = at(node_).as_boolean()) return b->get();
    return std::nullopt;
}

std::optional<std::string> FieldValue::text() const {
    if (auto s = at(node_).as_string()) return s->get();
    return std::nullopt;
}

std::optional<std::vector<FieldValue>> FieldValue::list() const {
    const toml::array* a = at(node_).as_array();
    if (!a) return std::nullopt;
    std::vector<FieldValue> out;
    out.reserve(a->size());
    // Elements share the list's origin, so paths and messages inside it work as for the list
    // itself.
    for (const toml::node& n : *a) out.emplace_back(&n, origin_);
    return out;
}

std::optional<FieldValue> FieldValue::member(const std::string& key) const {
    const toml::table* t = at(node_).as_table();
    if (!t) return std::nullopt;
    const toml::node* n = t->get(key);
    if (!n) return std::nullopt;
    return FieldValue(n, origin_);
}

bool FieldValue::isTable() const {
    return at(node_).is_table();
}

std::string FieldValue::source() const {
    std::ostringstream out;
    // visit() hands over the concrete node type, which picks the stream operator; text comes out
    // in quotes.
    at(node_).visit([&](const auto& v) { out << v; });
    return out.str();
}

}  // namespace engine
