#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Scene name -> the function that builds it (what a scene editor would
// hold: objects, components, wiring).
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;

    void add(std::string name, Builder builder);
    // The scene is no longer offered (a test that plays without it).
    void remove(std::string_view name);
    bool has(std::string_view name) const;
    const Builder* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // Where the game goes when a scene fails to build ("" : nowhere).
    void setFallback(std::string name) { fallback_ = std::move(name); }
    const std::string& fallback() const { return fallback_; }

private:
    std::string fallback_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
