#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneSpec.h"

namespace engine {

// A scene file read into specs, with the parsed files its values point into.
struct SceneDocument {
    SceneSpec scene;
    // Parsed files by path (toml tables, kept while the values are read).
    std::map<std::string, std::shared_ptr<const void>> files;
    std::deque<FieldOrigin> origins;
};

// Reads a scene file and the pieces it instances (from `piecesDir`, by
// name) into one tree of object specs; every field is checked against the
// registry. Nothing of the scene is made here.
class SceneReader {
public:
    SceneReader(const ComponentRegistry& registry, std::string piecesDir);

    // The document, and the errors found (the document is unusable unless
    // `errors` stays empty).
    SceneDocument read(const std::string& path, std::vector<SceneError>& errors);
    // Only the scene's name, from its `scene` key.
    static std::string sceneName(const std::string& path, std::vector<SceneError>& errors);

private:
    const void* parse(const std::string& path, int line, const std::string& from);
    void readObjects(const void* objects, const std::string& file, bool inPiece,
                     const FieldOrigin* origin, std::vector<std::unique_ptr<ObjectSpec>>& out);
    std::unique_ptr<ObjectSpec> instantiate(const std::string& piece, const std::string& file,
                                            int line);
    void applyKeys(ObjectSpec& spec, const void* t, const std::string& file,
                   const FieldOrigin* origin, bool isInstance);
    void applyChanges(const void* changes, const std::string& file, const FieldOrigin* origin);
    void readComponent(ObjectSpec& spec, const ComponentType& type, const void* t,
                       const std::string& file, const FieldOrigin* origin);
    ObjectSpec* find(const std::vector<std::unique_ptr<ObjectSpec>>& roots, ObjectSpec* base,
                     const std::string& path) const;
    void error(const std::string& file, int line, std::string where, std::string message);

    const ComponentRegistry& registry_;
    std::string piecesDir_;
    SceneDocument* doc_ = nullptr;
    std::vector<SceneError>* errors_ = nullptr;
    std::vector<std::string> instancing_;  // pieces being read, to catch a piece in itself
};

}  // namespace engine
