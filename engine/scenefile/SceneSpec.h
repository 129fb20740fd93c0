#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scenefile/ComponentType.h"
#include "engine/scenefile/FieldValue.h"

namespace engine {

// A component as the files describe it, pieces and overrides merged.
struct ComponentSpec {
    const ComponentType* type = nullptr;
    int line = 0;
    std::string file;
    std::vector<std::pair<const FieldInfo*, FieldValue>> values;

    void set(const FieldInfo* field, FieldValue value) {
        for (auto& [f, v] : values) {
            if (f == field) {
                v = value;
                return;
            }
        }
        values.emplace_back(field, value);
    }
    const FieldValue* value(const FieldInfo* field) const {
        for (const auto& [f, v] : values) {
            if (f == field) return &v;
        }
        return nullptr;
    }
};

// An object as the files describe it, before it is made.
struct ObjectSpec {
    std::string name;
    std::string file;
    int line = 0;
    std::string prefab;  // the piece it is an instance of, if any
    std::optional<FieldValue> tag, active, position, rotation, scale;
    std::vector<ComponentSpec> components;
    std::vector<std::unique_ptr<ObjectSpec>> children;
    ObjectSpec* parent = nullptr;

    ObjectSpec* child(const std::string& n) const {
        for (const auto& c : children) {
            if (c->name == n) return c.get();
        }
        return nullptr;
    }
    std::string path() const { return parent ? parent->path() + "/" + name : name; }
};

// A whole scene: its name and its top-level objects.
struct SceneSpec {
    std::string name;
    std::vector<std::unique_ptr<ObjectSpec>> roots;
};

}  // namespace engine
