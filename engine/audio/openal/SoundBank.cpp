#include "engine/audio/openal/SoundBank.h"

#include "engine/core/Log.h"

namespace engine {

SoundBank::SoundBank(std::map<std::string, synth::Samples, std::less<>> samples) {
    for (auto& [name, pcm] : samples) {
        auto clip = std::make_shared<AudioClip>(name, static_cast<float>(pcm.size()) / kFrequency);
        clip->frequency = kFrequency;
        clip->channels = 1;
        clip->samples = std::move(pcm);
        clips_.emplace(name, std::move(clip));
    }
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Debug::LogWarning("sound: no clip named " + std::string(name));
    return nullptr;
}

}  // namespace engine
