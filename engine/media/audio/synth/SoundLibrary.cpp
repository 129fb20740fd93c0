/*
 * Lists the folder once, on construction, then serves clips through two maps: files_ leads from
 * name to path, clips_ from name to rendered result. clip() looks in clips_ first and falls back
 * on render(), which reads, parses and renders the file and hands back an empty clip if a step
 * fails. Recipes added to the folder later go unnoticed, because files_ is filled only in the
 * constructor.
 */
#include "engine/media/audio/synth/SoundLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/media/audio/synth/SoundRecipe.h"
#include "engine/media/audio/synth/SoundRenderer.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr std::string_view kExtension = ".sfx";
// Recipes are a few hundred bytes; anything this large is not one.
constexpr std::streamoff kMaxRecipeBytes = 256 * 1024;

}  // namespace

SoundLibrary::SoundLibrary(std::string folder, int sampleRate)
    : folder_(std::move(folder)), sampleRate_(sampleRate) {
    for (const std::string& file : FileSystem::listFiles(folder_, "*.sfx")) {
        const std::string name = file.substr(0, file.size() - kExtension.size());
        // A file called just ".sfx" leaves an empty name and is skipped.
        if (!name.empty()) files_.emplace(name, folder_ + "/" + file);
    }
    if (files_.empty()) Log::error("sound: no recipes (*.sfx) found in " + folder_);
}

bool SoundLibrary::has(std::string_view name) const {
    return files_.find(name) != files_.end();
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(files_.size());
    for (const auto& entry : files_) out.push_back(entry.first);
    return out;
}

const PcmClip& SoundLibrary::clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    // Failures are cached too, so a bad name is reported once, not every play.
    std::string key(name);
    PcmClip loaded = render(key);
    // A std::map never moves its entries when others are inserted, so references handed out
    // earlier stay good.
    return clips_.emplace(std::move(key), std::move(loaded)).first->second;
}

void SoundLibrary::renderAll() {
    // The returned clip is dropped on purpose: the call is made to fill clips_, and names already
    // there cost only a lookup.
    for (const auto& entry : files_) clip(entry.first);
}

// Leaves clips_ alone, so a direct call neither uses nor updates the cache.
PcmClip SoundLibrary::render(const std::string& name) const {
    PcmClip silent;
    silent.sampleRate = sampleRate_;
    auto file = files_.find(name);
    if (file == files_.end()) {
        Log::error("sound '" + name + "': no recipe " + name + ".sfx in " + folder_);
        return silent;
    }
    std::ifstream in(file->second, std::ios::binary);
    if (!in) {
        Log::error("sound '" + name + "': cannot read " + file->second);
        return silent;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when the seek failed, hence the test for a negative size.
    if (size < 0 || size > kMaxRecipeBytes) {
        Log::error("sound '" + name + "': " + file->second + " is too large to be a recipe");
        return silent;
    }
    // Finding the size left the read position at the end; without this nothing would be read.
    in.seekg(0, std::ios::beg);
    std::ostringstream text;
    text << in.rdbuf();

    std::string error;
    const std::optional<SoundRecipe> recipe = SoundRecipe::parse(text.str(), error);
    if (!recipe) {
        Log::error("sound '" + name + "': " + file->second + ": " + error);
        return silent;
    }
    PcmClip clip = SoundRenderer::render(*recipe, sampleRate_);
    if (clip.samples.empty()) Log::error("sound '" + name + "': the recipe renders to silence");
    return clip;
}

}  // namespace engine
