#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Object;

// Where a value was written: the file, and the object its paths start from
// (the instance of the piece that wrote it; none for a scene file, whose
// paths start at the scene's top-level objects).
struct FieldOrigin {
    std::string file;
    const void* base = nullptr;  // the loader's spec of the piece instance's root
};

// One value of a scene file as a field reads it, without the parser's types.
class FieldValue {
public:
    FieldValue() = default;
    FieldValue(const void* node, const FieldOrigin* origin) : node_(node), origin_(origin) {}

    int line() const;
    const FieldOrigin& origin() const { return *origin_; }
    // What the file holds, for messages: "a number", "text", "a list" ...
    std::string describe() const;

    std::optional<double> number() const;
    std::optional<long long> integer() const;
    std::optional<bool> boolean() const;
    std::optional<std::string> text() const;
    // nullopt unless the value is a list.
    std::optional<std::vector<FieldValue>> list() const;
    // A member of an inline table; nullopt when absent or not a table.
    std::optional<FieldValue> member(const std::string& key) const;
    bool isTable() const;
    // The value as it would be written in a scene file.
    std::string source() const;

    const void* node() const { return node_; }

private:
    const void* node_ = nullptr;  // a toml::node
    const FieldOrigin* origin_ = nullptr;
};

}  // namespace engine
