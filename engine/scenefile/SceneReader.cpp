/*
 * Turns a scene's TOML file and the pieces it names into a SceneDocument, a tree of ObjectSpecs
 * whose values still point into the parsed tables. read() takes included pieces first, then the
 * scene's own objects, then its changes. readObjects() places each object and calls instantiate()
 * for a prefab, which calls readObjects() again on the piece's file; applyKeys() then lays the
 * keys written at the instance over those from the piece. Mistakes are collected and reading goes
 * on with the next item. doc_ and errors_ point at the data of the current read(), so the helpers
 * work only during one.
 */
#include "engine/scenefile/SceneReader.h"

#include "engine/platform/SafeFile.h"

#include <toml++/toml.h>
#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// The cast is right only for a pointer that was a toml::table* when it became void. applyChanges()
// and readObjects() are given a toml::node* instead and cast to that, so the two kinds must not be
// mixed.
const toml::table& tableAt(const void* p) {
    return *static_cast<const toml::table*>(p);
}

int lineOf(const toml::node& n) {
    return static_cast<int>(n.source().begin.line);
}

// A missing key and one of another type look the same to the caller: name = 5 is reported like an
// object without a name.
std::optional<std::string> textAt(const toml::table& t, std::string_view key) {
    if (const toml::node* n = t.get(key)) {
        if (auto s = n->as_string()) return s->get();
    }
    return std::nullopt;
}

bool isTransformKey(std::string_view k) {
    return k == "tag" || k == "active" || k == "position" || k == "rotation" || k == "scale";
}

}  // namespace

SceneReader::SceneReader(const ComponentRegistry& registry, std::string piecesDir)
    : registry_(registry), piecesDir_(std::move(piecesDir)) {}

void SceneReader::error(const std::string& file, int line, std::string where, std::string message) {
    errors_->push_back({file, line, std::move(where), std::move(message)});
}

namespace {

// Scene files are small; anything bigger, or not a plain file, is refused
// before the parser sees it, so a planted pipe or device cannot hang a load.
constexpr std::size_t kMaxSceneFileBytes = 1 << 20;

std::optional<std::string> sceneText(const std::string& path, std::string& why) {
    bool missing = false;
    auto text = SafeFile::read(path, kMaxSceneFileBytes, why, &missing);
    // The path goes into the message because parse() reports it against the file that asked: a
    // missing piece shows up at the line that names it.
    if (!text) why = missing ? "there is no file " + path : path + " " + why;
    return text;
}

}  // namespace

// Parses each file once per document, however many instances use it. `from` and `line` say who
// asked and serve only for a file that cannot be read; a syntax error is reported at its own place
// in the file. Failures are not remembered, so each use of a broken piece reports it again.
const void* SceneReader::parse(const std::string& path, int line, const std::string& from) {
    if (auto it = doc_->files.find(path); it != doc_->files.end()) return it->second.get();
    std::string why;
    const std::optional<std::string> text = sceneText(path, why);
    if (!text) {
        error(from, line, "", why);
        return nullptr;
    }
    try {
        auto t = std::make_shared<toml::table>(toml::parse(*text, path));
        const void* p = t.get();
        // The document owns the table from here on. FieldValues keep raw pointers into it, so this
        // entry has to live as long as they do.
        doc_->files.emplace(path, std::move(t));
        return p;
    } catch (const toml::parse_error& e) {
        error(path, static_cast<int>(e.source().begin.line), "", std::string(e.description()));
        return nullptr;
    }
}

// Parses into a local table and uses no reader state, which is what lets registerFolder() run it
// for several files at once.
std::string SceneReader::sceneName(const std::string& path, std::vector<SceneError>& errors) {
    std::string why;
    const std::optional<std::string> text = sceneText(path, why);
    if (!text) {
        errors.push_back({path, 1, "", why});
        return {};
    }
    try {
        toml::table t = toml::parse(*text, path);
        if (auto name = textAt(t, "scene")) return *name;
        errors.push_back({path, 1, "", "a scene file starts with scene = \"Its Name\""});
    } catch (const toml::parse_error& e) {
        errors.push_back(
            {path, static_cast<int>(e.source().begin.line), "", std::string(e.description())});
    }
    return {};
}

SceneDocument SceneReader::read(const std::string& path, std::vector<SceneError>& errors) {
    SceneDocument doc;
    doc_ = &doc;
    errors_ = &errors;
    instancing_.clear();
    const void* parsed = parse(path, 0, path);
    if (!parsed) return doc;
    const toml::table& top = tableAt(parsed);
    // FieldValues keep the address of their origin, so adding entries to `origins` must not move
    // the ones already there.
    const FieldOrigin* origin = &doc.origins.emplace_back(FieldOrigin{path, nullptr});
    for (const auto& [key, node] : top) {
        const std::string_view k = key.str();
        if (k == "scene") {
            if (auto s = node.as_string()) {
                doc.scene.name = s->get();
            } else {
                error(path, lineOf(node), "", "scene wants the scene's name in quotes");
            }
        } else if (k != "include" && k != "object" && k != "change") {
            error(path, lineOf(node), "",
                  "unknown key \"" + std::string(k) +
                      "\" (a scene file has scene, include, [[object]] and [[change]] tables)");
        }
    }
    // Only an absent key is reported here; one of the wrong type has already had its message in
    // the loop above.
    if (doc.scene.name.empty() && !top.get("scene")) {
        error(path, 1, "", "a scene file starts with scene = \"Its Name\"");
    }
    // Included pieces add their objects at the top of the scene, before the
    // scene's own, as if written there; their changes apply to what is
    // included so far, and the scene's own changes come after all of them.
    if (const toml::node* inc = top.get("include")) {
        const toml::array* list = inc->as_array();
        if (!list) error(path, lineOf(*inc), "", "include wants a list of piece names");
        // An empty list to loop over when `include` is not a list, so the error above is followed
        // by no steps.
        static const toml::array none;
        for (const toml::node& n : list ? *list : none) {
            auto name = n.as_string();
            if (!name) {
                error(path, lineOf(n), "", "include wants piece names in quotes");
                continue;
            }
            const std::string file = piecesDir_ + "/" + name->get() + ".toml";
            const void* piece = parse(file, lineOf(n), path);
            if (!piece) continue;
            // An included piece has no root of its own, so its base stays null and its paths start
            // at the scene's top. For the same reason its objects are read with inPiece false and
            // go straight among the scene's roots.
            const FieldOrigin* o = &doc.origins.emplace_back(FieldOrigin{file, nullptr});
            if (const toml::node* objs = tableAt(piece).get("object")) {
                readObjects(objs, file, false, o, doc.scene.roots);
            }
            if (const toml::node* changes = tableAt(piece).get("change")) {
                applyChanges(changes, file, o);
            }
        }
    }
    if (const toml::node* objs = top.get("object")) {
        readObjects(objs, path, false, origin, doc.scene.roots);
    }
    // Changes to objects written above, included ones among them: the
    // fields of their components, and components they gain.
    if (const toml::node* changes = top.get("change")) applyChanges(changes, path, origin);
    return doc;
}

void SceneReader::applyChanges(const void* changesNode, const std::string& file,
                               const FieldOrigin* origin) {
    const toml::node& changes = *static_cast<const toml::node*>(changesNode);
    const toml::array* list = changes.as_array();
    if (!list) error(file, lineOf(changes), "", "changes are written as [[change]] tables");
    static const toml::array none;
    for (const toml::node& n : list ? *list : none) {
        const toml::table* t = n.as_table();
        auto at = t ? textAt(*t, "path") : std::nullopt;
        // With no base object, find() starts at the roots and gives null for "" and ".", so these
        // are reported like a path that leads nowhere.
        ObjectSpec* target = at ? find(doc_->scene.roots, nullptr, *at) : nullptr;
        if (!target) {
            error(file, lineOf(n), "",
                  at ? "change: no object at \"" + *at + "\""
                     : "a change names its object with path = \"...\"");
            continue;
        }
        // The same merge as for an object's own table: a key given here replaces the earlier
        // value, and the rest stay. applyKeys() skips `name`, `parent` and `before`, so a change
        // cannot rename or move its target.
        applyKeys(*target, t, file, origin, !target->prefab.empty());
    }
}

// Adds the objects in file order to `out` or under a parent already placed, so a parent has to be
// written above its children. An object with an error in its name, prefab or place is left out,
// and children that name it as parent are then reported too.
void SceneReader::readObjects(const void* objectsNode, const std::string& file, bool inPiece,
                              const FieldOrigin* origin,
                              std::vector<std::unique_ptr<ObjectSpec>>& out) {
    const toml::node& node = *static_cast<const toml::node*>(objectsNode);
    const toml::array* objects = node.as_array();
    if (!objects) {
        error(file, lineOf(node), "", "objects are written as [[object]] tables");
        return;
    }
    for (const toml::node& n : *objects) {
        const toml::table* t = n.as_table();
        if (!t) {
            error(file, lineOf(n), "", "objects are written as [[object]] tables");
            continue;
        }
        const int line = lineOf(n);
        auto name = textAt(*t, "name");
        // Paths are split at "/", so a name that held one could never be found.
        if (!name || name->empty() || name->find('/') != std::string::npos) {
            error(file, line, "", "an object needs a name = \"...\" without a /");
            continue;
        }
        std::unique_ptr<ObjectSpec> spec;
        if (const toml::node* p = t->get("prefab")) {
            auto piece = p->as_string();
            if (!piece) {
                error(file, lineOf(*p), *name, "prefab wants a piece's name in quotes");
                continue;
            }
            // The piece's tree comes back complete. The lines below replace its root's name, file
            // and line with the instance's, while its fields and children stay.
            spec = instantiate(piece->get(), file, lineOf(*p));
            if (!spec) continue;
        } else {
            spec = std::make_unique<ObjectSpec>();
        }
        spec->name = *name;
        spec->file = file;
        spec->line = line;

        // Where it hangs: a path from the scene's top (or, in a piece, from
        // the piece's root, which is its first object).
        const std::string parentPath = textAt(*t, "parent").value_or("");
        const bool isPieceRoot = inPiece && out.empty();
        ObjectSpec* parent = nullptr;
        if (isPieceRoot) {
            if (!parentPath.empty()) {
                error(file, line, *name, "a piece's first object is its root: it has no parent");
            }
        } else if (inPiece) {
            // In a piece, an object without a parent hangs under the piece's root, and a parent
            // path starts from that root, so the root's own name is not part of it.
            parent =
                parentPath.empty() ? out.front().get() : find({}, out.front().get(), parentPath);
        } else if (!parentPath.empty()) {
            parent = find(out, nullptr, parentPath);
        }
        if (!isPieceRoot && !parentPath.empty() && !parent) {
            error(file, line, *name, "parent \"" + parentPath + "\" is not an object above");
            continue;
        }
        const auto& siblings = parent ? parent->children : out;
        // Lookups go by name, so siblings must differ for a path to mean one object. The same name
        // under different parents is fine.
        const bool duplicate =
            !isPieceRoot &&
            std::any_of(siblings.begin(), siblings.end(),
                        [&](const std::unique_ptr<ObjectSpec>& s) { return s->name == *name; });
        if (duplicate) {
            error(file, line, *name,
                  "a second object called \"" + *name + "\" under the same parent");
            continue;
        }
        // An object may take its place before a sibling written earlier, e.g.
        // under the objects an include brought, as their drawing order wants.
        auto& into = parent ? parent->children : out;
        // The default is to go last. With siblings A, B, C, a new D with before = "B" gives A, D,
        // B, C. The iterator stays good until the insert below, because applyKeys() only touches
        // the new spec, which is not in the tree yet.
        auto at = into.end();
        if (auto before = textAt(*t, "before")) {
            at = std::find_if(into.begin(), into.end(), [&](const std::unique_ptr<ObjectSpec>& s) {
                return s->name == *before;
            });
            if (at == into.end()) {
                error(file, line, *name,
                      "before \"" + *before + "\" is not an object above under the same parent");
                continue;
            }
        }
        // For an instance this runs over the piece's values, so what is written here wins. Values
        // left alone keep the piece's origin, and their paths still start at the piece's root.
        applyKeys(*spec, t, file, origin, !spec->prefab.empty());
        spec->parent = parent;
        into.insert(at, std::move(spec));
    }
}

// instancing_ is the stack of pieces being read at this moment. If A holds B and B holds A, the
// second A is refused instead of recursing without end; two instances of A side by side pass,
// since the first has been popped by then.
std::unique_ptr<ObjectSpec> SceneReader::instantiate(const std::string& piece,
                                                     const std::string& file, int line) {
    if (std::find(instancing_.begin(), instancing_.end(), piece) != instancing_.end()) {
        error(file, line, "", "the piece \"" + piece + "\" instances itself");
        return nullptr;
    }
    const std::string path = piecesDir_ + "/" + piece + ".toml";
    const void* parsed = parse(path, line, file);
    if (!parsed) return nullptr;
    const toml::node* objs = tableAt(parsed).get("object");
    if (!objs) {
        error(path, 1, "", "a piece holds [[object]] tables, its root first");
        return nullptr;
    }
    // Each instance gets an origin of its own although the parsed table is shared, so that paths
    // in two instances of one piece start from two different roots.
    FieldOrigin* origin = &doc_->origins.emplace_back(FieldOrigin{path, nullptr});
    std::vector<std::unique_ptr<ObjectSpec>> roots;
    instancing_.push_back(piece);
    readObjects(objs, path, true, origin, roots);
    instancing_.pop_back();
    if (roots.empty()) return nullptr;
    // There is just this one entry: readObjects() hangs every later object of a piece somewhere
    // under the first.
    std::unique_ptr<ObjectSpec> root = std::move(roots.front());
    // Known only now, after the piece's values were read, but they hold a pointer to this origin
    // and so see the base too. Moving the unique_ptr into the tree does not change the address,
    // which SceneBuilder later looks up to find the live root.
    origin->base = root.get();
    root->prefab = piece;
    return root;
}

// Lays one table's keys over a spec, and serves objects, changes and child overrides alike. Values
// are stored undecoded with their origin; SceneBuilder reads them later. Components are gathered
// first and read after the loop, because their order matters.
void SceneReader::applyKeys(ObjectSpec& spec, const void* tablePtr, const std::string& file,
                            const FieldOrigin* origin, bool isInstance) {
    const toml::table& t = tableAt(tablePtr);
    std::vector<std::pair<const toml::node*, const ComponentType*>> components;
    for (const auto& [key, node] : t) {
        const std::string k(key.str());
        const FieldValue value(&node, origin);
        // These say which object is meant and where it goes; the callers have dealt with them.
        if (k == "name" || k == "parent" || k == "prefab" || k == "path" || k == "before") continue;
        if (isTransformKey(k)) {
            // The last branch takes whatever is left, so a key added to isTransformKey() needs its
            // own branch here or it would land in `scale`.
            std::optional<FieldValue>& slot = k == "tag"        ? spec.tag
                                              : k == "active"   ? spec.active
                                              : k == "position" ? spec.position
                                              : k == "rotation" ? spec.rotation
                                                                : spec.scale;
            slot = value;
        } else if (k == "child" && isInstance && node.is_table()) {
            // Overrides of objects inside the instanced piece, by path.
            for (const auto& [path, sub] : *node.as_table()) {
                // The path starts below the instance: child."Arm/Hand" reaches Hand under the
                // instance's Arm, whatever the instance is called.
                ObjectSpec* target = find({}, &spec, std::string(path.str()));
                if (!target || !sub.is_table()) {
                    error(file, lineOf(sub), spec.name,
                          "child \"" + std::string(path.str()) + "\" is not in the piece " +
                              spec.prefab);
                    continue;
                }
                // Passing true lets an override hold a `child` table of its own, with paths that
                // start from this target.
                applyKeys(*target, sub.as_table(), file, origin, true);
            }
        } else if (const ComponentType* type = registry_.find(k)) {
            if (!node.is_table()) {
                error(file, lineOf(node), spec.name,
                      k + " is written as a [object." + k + "] table");
                continue;
            }
            components.emplace_back(&node, type);
        } else {
            error(file, lineOf(node), spec.name,
                  "\"" + k + "\" is neither a component nor an object's field");
        }
    }
    // Components are added in the order they are written.
    std::sort(components.begin(), components.end(), [](const auto& a, const auto& b) {
        const auto& sa = a.first->source().begin;
        const auto& sb = b.first->source().begin;
        return sa.line != sb.line ? sa.line < sb.line : sa.column < sb.column;
    });
    for (const auto& [node, type] : components) {
        readComponent(spec, *type, node->as_table(), file, origin);
    }
}

// An object holds at most one component of a type. If an earlier table already gave it one, the
// fields are merged into that, which keeps its place in the order as well as its first file and
// line.
void SceneReader::readComponent(ObjectSpec& spec, const ComponentType& type, const void* tablePtr,
                                const std::string& file, const FieldOrigin* origin) {
    const toml::table& t = tableAt(tablePtr);
    ComponentSpec* cs = nullptr;
    for (ComponentSpec& c : spec.components) {
        if (c.type == &type) cs = &c;
    }
    if (!cs) {
        cs = &spec.components.emplace_back();
        cs->type = &type;
        cs->line = lineOf(t);
        cs->file = file;
    }
    for (const auto& [key, node] : t) {
        const FieldInfo* f = type.field(key.str());
        if (!f) {
            error(file, lineOf(node), spec.name + ", " + type.name,
                  "no field \"" + std::string(key.str()) + "\"");
            continue;
        }
        // The origin is kept for each field, so a component from a piece with one field overridden
        // in the scene reports and resolves that field by the scene file and the others by the
        // piece.
        cs->set(f, FieldValue(&node, origin));
    }
}

// Looks up a path among specs, either from `roots` when base is null or downwards from base, in
// which case `roots` is not used and callers pass {}. Null means not found; "" and "." give base
// itself.
ObjectSpec* SceneReader::find(const std::vector<std::unique_ptr<ObjectSpec>>& roots,
                              ObjectSpec* base, const std::string& path) const {
    if (path == "." || path.empty()) return base;
    std::string rest = path;
    ObjectSpec* at = nullptr;
    bool fromRoots = base == nullptr;
    if (rest.front() == '/') return nullptr;  // pieces do not reach outside themselves here
    std::size_t start = 0;
    // Using <= keeps a trailing slash from being ignored: "A/" goes on to look for an empty name,
    // which readObjects() never lets an object have.
    while (start <= rest.size()) {
        const std::size_t slash = rest.find('/', start);
        const std::string part =
            rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (fromRoots) {
            at = nullptr;
            for (const auto& r : roots) {
                if (r->name == part) at = r.get();
            }
            fromRoots = false;
        } else {
            // `at` is null only on the first step from a base; later steps go down from the object
            // just found.
            at = (at ? at : base)->child(part);
        }
        if (!at) return nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

}  // namespace engine
