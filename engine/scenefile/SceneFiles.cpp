/*
 * Ties scene names to TOML files and runs the reader and the builder on them. registerFolder()
 * learns each file's scene name and gives the registry a function that calls load() whenever that
 * scene is built. load() reads the file into a document and goes on to the builder only if reading
 * added no error; check() and dump() stop at the document. The asset checks and the map from names
 * to files are shared by the whole process through two function-local statics.
 */
#include "engine/scenefile/SceneFiles.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/core/ParallelFor.h"
#include "engine/platform/Log.h"
#include "engine/scenefile/SceneBuilder.h"
#include "engine/scenefile/SceneReader.h"

namespace engine {

namespace {

struct Checks {
    SceneFiles::AssetCheck sprite, sound;
};

// A local static is made on first use, so callers do not depend on the order in which globals are
// constructed. load() asks for the checks each time, so setting them after the scenes are
// registered still works.
Checks& checks() {
    static Checks c;
    return c;
}

// Kept between calls of registerFolder(), so two folders that hold the same scene name clash as
// two files in one folder do.
std::map<std::string, std::string>& files() {
    static std::map<std::string, std::string> byName;
    return byName;
}

// Writes the object, then its children, each as a flat table with its full path instead of
// nesting. Values are printed as source text and are not decoded, so the dump also shows a value
// its field would refuse.
void dumpObject(std::ostringstream& out, const ObjectSpec& o) {
    out << "\n[[object]]  # " << o.file << ":" << o.line;
    if (!o.prefab.empty()) out << ", piece " << o.prefab;
    out << "\npath = \"" << o.path() << "\"\n";
    const std::pair<const char*, const std::optional<FieldValue>*> keys[] = {
        {"tag", &o.tag},           {"active", &o.active}, {"position", &o.position},
        {"rotation", &o.rotation}, {"scale", &o.scale},
    };
    for (const auto& [k, v] : keys) {
        if (*v) out << k << " = " << (*v)->source() << "\n";
    }
    for (const ComponentSpec& c : o.components) {
        out << "[object." << c.type->name << "]\n";
        for (const FieldInfo& f : c.type->fields) {
            if (const FieldValue* v = c.value(&f)) {
                out << f.name << " = " << v->source() << "\n";
            } else {
                out << "# " << f.name << ": " << f.kind << "\n";
            }
        }
        for (const MethodInfo& m : c.type->methods) {
            out << "# method " << m.name;
            if (!m.argumentKind.empty()) out << " (arg: " << m.argumentKind << ")";
            out << "\n";
        }
    }
    for (const auto& child : o.children) dumpObject(out, *child);
}

}  // namespace

void SceneFiles::setAssetChecks(AssetCheck sprite, AssetCheck sound) {
    checks() = {std::move(sprite), std::move(sound)};
}

std::string SceneFiles::piecesDir(const std::string& file) {
    // "scenes/a.toml" gives "scenes/pieces", and a bare "a.toml" gives "pieces".
    return (std::filesystem::path(file).parent_path() / "pieces").string();
}

void SceneFiles::registerFolder(SceneRegistry& registry, const std::string& dir,
                                std::vector<SceneError>& errors) {
    std::error_code ec;
    std::vector<std::string> paths;
    // With `ec`, a folder that cannot be opened gives an empty range instead of an exception; the
    // reason is reported after the loop.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".toml") {
            paths.push_back(e.path().string());
        }
    }
    if (ec) errors.push_back({dir, 0, "", "cannot list the scene folder: " + ec.message()});
    // Directory order is unspecified. Sorting fixes the order of errors and decides which of two
    // files keeps a name they both claim: the one whose path sorts first.
    std::sort(paths.begin(), paths.end());
    // Each file is read whole to learn its name: side by side, since the
    // game cannot start before they all are. Errors come in the files' order.
    std::vector<std::string> names(paths.size());
    std::vector<std::vector<SceneError>> nameErrors(paths.size());
    // Each index writes only its own slots in `names` and `nameErrors`, so no lock is needed. The
    // shared map and the registry are touched only in the loop afterwards.
    parallelFor(paths.size(),
                [&](std::size_t i) { names[i] = SceneReader::sceneName(paths[i], nameErrors[i]); });
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        const std::string& name = names[i];
        errors.insert(errors.end(), nameErrors[i].begin(), nameErrors[i].end());
        if (name.empty()) continue;
        // Only a different path is a clash. Registering the same folder again passes this test and
        // adds its scenes once more.
        if (auto it = files().find(name); it != files().end() && it->second != path) {
            errors.push_back(
                {path, 1, "",
                 "a second file for the scene \"" + name + "\" (" + it->second + " has it)"});
            continue;
        }
        files()[name] = path;
        // The path is captured by value because the function runs long after this loop. It has no
        // caller to hand errors to, so it logs them and marks the scene as failed.
        registry.add(name, [path](Scene& scene) {
            std::vector<SceneError> errs;
            if (load(scene, path, errs)) return;
            for (const SceneError& e : errs) Log::error(e.text());
            scene.failBuild();
        });
    }
}

std::optional<std::string> SceneFiles::fileOf(const std::string& sceneName) {
    auto it = files().find(sceneName);
    if (it == files().end()) return std::nullopt;
    return it->second;
}

bool SceneFiles::load(Scene& scene, const std::string& file, std::vector<SceneError>& errors,
                      const ComponentRegistry& registry) {
    SceneReader reader(registry, piecesDir(file));
    const std::size_t before = errors.size();
    SceneDocument doc = reader.read(file, errors);
    // A file with any reading error makes no objects at all; only errors found by the builder can
    // leave a partly made scene.
    if (errors.size() != before) return false;
    SceneBuilder builder(registry, checks().sprite, checks().sound);
    return builder.build(scene, doc, errors);
}

bool SceneFiles::check(const std::string& file, std::vector<SceneError>& errors,
                       const ComponentRegistry& registry) {
    SceneReader reader(registry, piecesDir(file));
    const std::size_t before = errors.size();
    reader.read(file, errors);
    return errors.size() == before;
}

// Errors do not stop the dump: it shows the objects that could be read. If the file itself does
// not parse, only the two heading lines come out, with an empty scene name.
std::string SceneFiles::dump(const std::string& file, std::vector<SceneError>& errors,
                             const ComponentRegistry& registry) {
    SceneReader reader(registry, piecesDir(file));
    SceneDocument doc = reader.read(file, errors);
    std::ostringstream out;
    out << "# " << doc.scene.name << ", read from " << file << "\n";
    out << "# Every object with the fields its file sets; a commented field is one it could set.\n";
    for (const auto& root : doc.scene.roots) dumpObject(out, *root);
    return out.str();
}

}  // namespace engine
