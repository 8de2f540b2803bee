#pragma once
// Named clips made from PCM samples once, at start-up, so that no sound file ships. Clips are
// mono at synth::kFrequency and shared: every Get of one name returns the same clip.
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

    // One clip per name from its samples at kFrequency.
    explicit SoundBank(std::map<std::string, synth::Samples, std::less<>> samples);

    // The clip of that name; null with one console line for an unknown name.
    std::shared_ptr<AudioClip> Get(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
