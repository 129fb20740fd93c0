// Cost of making the game's sounds as scenes load, and of mixing them as
// they play. Run from a build folder (or
// set TT_ASSET_DIR to the built assets folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/audio/ChannelMixer.h"
#include "engine/media/audio/synth/SoundRecipe.h"
#include "engine/media/audio/synth/SoundRenderer.h"
#include "engine/platform/FileSystem.h"

namespace {

std::string soundFolder() {
    const char* assets = std::getenv("TT_ASSET_DIR");
    return std::string(assets && *assets ? assets : "assets") + "/sound";
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<engine::SoundRecipe> shippedRecipes() {
    std::vector<engine::SoundRecipe> recipes;
    for (const std::string& file : engine::FileSystem::listFiles(soundFolder(), "*.sfx")) {
        std::string error;
        if (auto r = engine::SoundRecipe::parse(readText(soundFolder() + "/" + file), error)) {
            recipes.push_back(std::move(*r));
        }
    }
    return recipes;
}

// Everything the game can play, as a loading screen would render it.
void BM_RenderEveryClip(benchmark::State& state) {
    const std::vector<engine::SoundRecipe> recipes = shippedRecipes();
    if (recipes.empty()) {
        state.SkipWithError("no recipes found; run from a build folder or set TT_ASSET_DIR");
        return;
    }
    std::size_t frames = 0;
    for (auto _ : state) {
        for (const engine::SoundRecipe& r : recipes) {
            engine::PcmClip clip = engine::SoundRenderer::render(r);
            frames += clip.frames();
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    state.counters["clips"] = static_cast<double>(recipes.size());
    state.counters["audio_s/s"] =
        benchmark::Counter(static_cast<double>(frames) / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderEveryClip)->Unit(benchmark::kMillisecond);

// The longest clip: the menu music, which the first scene needs at once.
void BM_RenderMenuMusic(benchmark::State& state) {
    std::string error;
    const auto recipe =
        engine::SoundRecipe::parse(readText(soundFolder() + "/menuMusic.sfx"), error);
    if (!recipe) {
        state.SkipWithError(error.empty() ? "menuMusic.sfx not found" : error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundRenderer::render(*recipe));
}
BENCHMARK(BM_RenderMenuMusic)->Unit(benchmark::kMillisecond);

void BM_ParseEveryRecipe(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const std::string& file : engine::FileSystem::listFiles(soundFolder(), "*.sfx")) {
        texts.push_back(readText(soundFolder() + "/" + file));
    }
    for (auto _ : state) {
        for (const std::string& t : texts) {
            std::string error;
            benchmark::DoNotOptimize(engine::SoundRecipe::parse(t, error));
        }
    }
}
BENCHMARK(BM_ParseEveryRecipe)->Unit(benchmark::kMicrosecond);

// One device callback's worth (512 frames, about 11 ms) with every channel
// busy: the audio thread's whole share of the work.
void BM_MixEveryChannel(benchmark::State& state) {
    constexpr int kChannels = 16;
    engine::ChannelMixer mixer(kChannels, 48000, 2);
    engine::PcmClip clip;
    clip.samples.assign(2 * 48000, 1234);  // one second of stereo
    mixer.adopt("tone", clip);
    for (int ch = 0; ch < kChannels; ++ch) mixer.start(ch, "tone", true, 0.5f);
    std::vector<std::int16_t> out(2 * 512);
    for (auto _ : state) {
        mixer.mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixEveryChannel)->Unit(benchmark::kMicrosecond);

}  // namespace
