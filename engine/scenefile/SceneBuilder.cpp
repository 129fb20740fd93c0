/*
 * Turns a SceneDocument into live objects in two passes. The first creates the object tree through
 * make(), parents before children, and sets each field that can be set at once; deferred fields
 * are queued in pending_. The second applies that queue, when made_ and roots_ know every object,
 * so object() and method() can find a target written anywhere in the document. Field codecs call
 * back into this class as their FieldContext, and where_ has to name the current field before each
 * such call, since fail() copies it into the error.
 */
#include "engine/scenefile/SceneBuilder.h"

namespace engine {

SceneBuilder::SceneBuilder(const ComponentRegistry& registry, AssetCheck spriteExists,
                           AssetCheck soundExists)
    : registry_(registry), sprites_(std::move(spriteExists)), sounds_(std::move(soundExists)) {}

// Records the error and returns, so one build can report several. File and line come from the
// value, which makes a mistake in a piece point at the piece's own file. errors_ is set by
// build(), so this works only once a build has begun.
void SceneBuilder::fail(const FieldValue& value, std::string message) {
    errors_->push_back({value.origin().file, value.line(), where_, std::move(message)});
}

bool SceneBuilder::spriteExists(const std::string& name) const {
    // The test comes first because calling an empty std::function throws.
    return !sprites_ || sprites_(name);
}

bool SceneBuilder::soundExists(const std::string& name) const {
    return !sounds_ || sounds_(name);
}

// Follows a path one part at a time. With a null `from`, the first part is looked up among the
// roots and the rest by findChild(): "A/B" finds root A, then its child B. The roots are used only
// for that first part, because a part that finds nothing ends the walk.
Object* SceneBuilder::walk(Object* from, const std::string& path) const {
    std::size_t start = 0;
    Object* at = from;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!at) {
            for (const auto& r : roots_) {
                if (r && r->name() == part) at = r.get();
            }
        } else {
            at = at->findChild(part);
        }
        if (!at || slash == std::string::npos) return at;
        start = slash + 1;
    }
}

Object* SceneBuilder::object(const FieldValue& value, const std::string& path) {
    // A path is read from the root of the piece that wrote it; "/A/B" and a
    // scene file's paths from the scene's top.
    Object* base = nullptr;
    if (const void* b = value.origin().base) {
        // base is only a key here: the address of the ObjectSpec that make() stored in made_.
        // Without a match the path is read from the scene's top, and "." then finds nothing.
        auto it = made_.find(static_cast<const ObjectSpec*>(b));
        if (it != made_.end()) base = it->second.get();
    }
    Object* found = nullptr;
    if (path == ".") {
        found = base;
    } else if (!path.empty() && path.front() == '/') {
        found = walk(nullptr, path.substr(1));
    } else if (!path.empty()) {
        found = walk(base, path);
    }
    if (!found) fail(value, "no object at \"" + path + "\"");
    return found;
}

std::function<void()> SceneBuilder::method(const FieldValue& value, Object& target,
                                           const std::string& name,
                                           const std::optional<FieldValue>& argument) {
    // The first component whose type has the method gets the call, even if a later one has a
    // method of the same name.
    for (const auto& c : target.components()) {
        const ComponentType* type = registry_.typeOf(*c);
        const MethodInfo* m = type ? type->method(name) : nullptr;
        if (!m) continue;
        // A missing argument is reported here because bind() returns an empty function for it
        // without a message. The opposite case, an argument the method does not take, is left to
        // bind().
        if (!m->argumentKind.empty() && !argument) {
            fail(value, name + " wants arg = (" + m->argumentKind + ")");
            return {};
        }
        return m->bind(*c, argument, *this);
    }
    fail(value, "no component on \"" + target.name() + "\" has a method " + name);
    return {};
}

Object& SceneBuilder::make(Scene& scene, const ObjectSpec& spec, Object* parent) {
    Object& o = scene.create(spec.name, parent);
    // Keyed by the spec's address, so the document has to stay in place until the build is over.
    made_[&spec] = Handle<Object>(o);
    if (!parent) roots_.emplace_back(o);
    where_ = spec.path();
    if (spec.tag) {
        if (auto t = FieldCodec<std::string>::read(*spec.tag, *this)) o.setTag(*t);
    }
    Transform& tr = o.transform();
    if (spec.position) {
        if (auto p = FieldCodec<Vec3>::read(*spec.position, *this)) tr.setLocalPosition(*p);
    }
    if (spec.rotation) {
        if (auto r = FieldCodec<float>::read(*spec.rotation, *this)) tr.setLocalRotation(*r);
    }
    if (spec.scale) {
        // One number scales all axes through the float overload. A list of two leaves z at 1: [2,
        // 3] becomes (2, 3, 1).
        if (spec.scale->number()) {
            if (auto s = FieldCodec<float>::read(*spec.scale, *this)) tr.setLocalScale(*s);
        } else if (auto n =
                       readNumbers(*spec.scale, *this, 2, 3, "a number, [x, y] or [x, y, z]")) {
            tr.setLocalScale(Vec3{(*n)[0], (*n)[1], n->size() > 2 ? (*n)[2] : 1.0f});
        }
    }
    for (const ComponentSpec& cs : spec.components) {
        Component& c = cs.type->add(o);
        // In the order the component declares its fields.
        for (const FieldInfo& f : cs.type->fields) {
            const FieldValue* v = cs.value(&f);
            if (!v) continue;
            where_ = spec.path() + ", " + cs.type->name + "." + f.name;
            if (f.deferred) {
                // The handle lets build() notice a component that is gone by then, and where_ is
                // copied because it moves on with the next field. The entry points into the type's
                // field list, which therefore must not change during a build.
                pending_.push_back({Handle<Component>(c), &f, *v, where_});
            } else {
                f.apply(c, *v, *this);
            }
        }
    }
    for (const auto& child : spec.children) make(scene, *child, &o);
    // Making the children has overwritten where_, so it is set again before `active` can fail.
    // `active` comes last, once the object's components and children are in place.
    where_ = spec.path();
    if (spec.active) {
        if (auto a = FieldCodec<bool>::read(*spec.active, *this)) o.setActive(*a);
    }
    return o;
}

bool SceneBuilder::build(Scene& scene, const SceneDocument& doc, std::vector<SceneError>& errors) {
    errors_ = &errors;
    // Success is judged by growth, since the caller's list may already hold errors: 2 before and 2
    // after is a success.
    const std::size_t before = errors.size();
    made_.clear();
    roots_.clear();
    pending_.clear();
    for (const auto& root : doc.scene.roots) make(scene, *root, nullptr);
    for (Pending& p : pending_) {
        Component* c = p.component.get();
        if (!c) continue;
        where_ = p.where;
        p.field->apply(*c, p.value, *this);
    }
    pending_.clear();
    return errors.size() == before;
}

}  // namespace engine
