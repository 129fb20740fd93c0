#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldContext.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneReader.h"

namespace engine {

// Makes the objects of a read scene document, sets their fields, then
// resolves references and binds events once every object exists.
class SceneBuilder : public FieldContext {
public:
    using AssetCheck = std::function<bool(const std::string&)>;

    SceneBuilder(const ComponentRegistry& registry, AssetCheck spriteExists,
                 AssetCheck soundExists);

    // False, with the reasons in `errors`, when anything did not resolve;
    // the objects made so far stay in the scene for the caller to drop.
    bool build(Scene& scene, const SceneDocument& doc, std::vector<SceneError>& errors);

    void fail(const FieldValue& value, std::string message) override;
    Object* object(const FieldValue& value, const std::string& path) override;
    std::function<void()> method(const FieldValue& value, Object& target, const std::string& method,
                                 const std::optional<FieldValue>& argument) override;
    bool spriteExists(const std::string& name) const override;
    bool soundExists(const std::string& name) const override;

private:
    Object& make(Scene& scene, const ObjectSpec& spec, Object* parent);
    Object* walk(Object* from, const std::string& path) const;

    struct Pending {
        Handle<Component> component;
        const FieldInfo* field;
        FieldValue value;
        std::string where;
    };

    const ComponentRegistry& registry_;
    AssetCheck sprites_, sounds_;
    std::vector<SceneError>* errors_ = nullptr;
    std::string where_;
    std::map<const ObjectSpec*, Handle<Object>> made_;
    std::vector<Handle<Object>> roots_;
    std::vector<Pending> pending_;
};

}  // namespace engine
