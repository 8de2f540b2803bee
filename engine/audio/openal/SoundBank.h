#pragma once
// Named clips made from PCM samples, so that no sound file ships: at start-up, or from recipes
// when first played (or by LoadNext, a clip at a time). Clips are mono at synth::kFrequency and
// shared: every Get of one name returns the same clip.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/openal/Synth.h"

namespace engine {

class SoundBank {
public:
    static constexpr int kFrequency = synth::kFrequency;

    // How a clip is made: its samples come from make and number lround(seconds * kFrequency).
    struct Recipe {
        double seconds;
        std::function<synth::Samples()> make;
    };

    // One clip per name from its samples at kFrequency.
    explicit SoundBank(std::map<std::string, synth::Samples, std::less<>> samples);
    // One clip per name, its length known at once and its samples made on first use.
    explicit SoundBank(std::map<std::string, Recipe, std::less<>> recipes);

    // The clip of that name; null with one console line for an unknown name.
    std::shared_ptr<AudioClip> Get(std::string_view name) const;
    // Makes the samples of one clip still to be made; false when none was left.
    bool LoadNext() const;

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
