#pragma once

#include "engine/media/audio/synth/PcmClip.h"
#include "engine/media/audio/synth/SoundRecipe.h"

namespace engine {

// Turns a recipe into stereo PCM. The result depends only on the recipe and
// the sample rate: noise comes from seeded generators, never from the clock.
//
// A looping clip is exactly one pass long. Whatever rings on past the end of
// the pass (note releases) is added back onto its start, as it would sound
// when the loop plays again, and drones are cross-faded into themselves, so
// the loop repeats without a click.
class SoundRenderer {
public:
    static PcmClip render(const SoundRecipe& recipe, int sampleRate = 48000);

private:
    static std::vector<float> renderVoice(const SoundRecipe& recipe, const VoiceRecipe& voice,
                                          int sampleRate, std::size_t loopSamples);
};

}  // namespace engine
