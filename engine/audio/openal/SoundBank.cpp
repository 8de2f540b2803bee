/*
 * Turns samples or recipes into shared clips filed by name. Both constructors fix a clip's length
 * up front; Get hands out the stored pointer, and LoadNext lets a caller spread the making over
 * several calls.
 */
#include "engine/audio/openal/SoundBank.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// NOLINTNEXTLINE(performance-unnecessary-value-param): its values are moved out below.
SoundBank::SoundBank(std::map<std::string, synth::Samples, std::less<>> samples) {
    for (auto& [name, pcm] : samples) {
        // The length is taken before pcm is moved away: 11025 samples at 22050 Hz give 0.5 s.
        auto clip = std::make_shared<AudioClip>(name, static_cast<float>(pcm.size()) / kFrequency);
        clip->frequency = kFrequency;
        clip->channels = 1;
        clip->samples = std::move(pcm);
        clips_.emplace(name, std::move(clip));
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): its values are moved out below.
SoundBank::SoundBank(std::map<std::string, Recipe, std::less<>> recipes) {
    for (auto& [name, recipe] : recipes) {
        // Rounded to whole samples first, so that the length is that of a sample count: 0.0333 s
        // is 734.265 samples, hence 734.
        const double count = static_cast<double>(std::lround(recipe.seconds * kFrequency));
        auto clip = std::make_shared<AudioClip>(name, static_cast<float>(count) / kFrequency);
        clip->frequency = kFrequency;
        clip->channels = 1;
        clip->make = std::move(recipe.make);
        clips_.emplace(name, std::move(clip));
    }
}

// Searches from the first name on each call and stops at the first clip whose Load returns true.
bool SoundBank::LoadNext() const {
    for (const auto& [name, clip] : clips_)
        if (clip->Load()) return true;
    return false;
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Debug::LogWarning("sound: no clip named " + std::string(name));
    return nullptr;
}

}  // namespace engine
