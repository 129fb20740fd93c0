#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scenefile/FieldValue.h"

namespace engine {

class Object;

// What a field needs from the loader while it reads its value: a place for
// its complaint, the scene's objects by path (once they all exist), and
// whether a picture or a sound of a name exists.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    // Records an error about `value`; the load fails.
    virtual void fail(const FieldValue& value, std::string message) = 0;
    // The object at `path`, read from where `value` was written; nullptr,
    // with an error recorded, when nothing is there.
    virtual Object* object(const FieldValue& value, const std::string& path) = 0;
    // A call of `method` on the component of `target` that declares it.
    virtual std::function<void()> method(const FieldValue& value, Object& target,
                                         const std::string& method,
                                         const std::optional<FieldValue>& argument) = 0;
    virtual bool spriteExists(const std::string& name) const = 0;
    virtual bool soundExists(const std::string& name) const = 0;
};

}  // namespace engine
