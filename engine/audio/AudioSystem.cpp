/*
 * Links the registered sources to one backend: each frame, and on each listener volume change,
 * every live source pushes its settings to it.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(Scene&) : backend_(std::make_unique<NullAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null installs the silent backend, so backend_ can be dereferenced without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetListenerVolume(float volume) {
    // NaN counts as silence.
    listenerVolume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
    SyncAll();
}

void AudioSystem::Register(AudioSource& source) {
    // A second registration is ignored, so a source is synced once per pass.
    for (const Ref<AudioSource>& s : sources_)
        if (s == &source) return;
    sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    // Also clears references whose source is gone.
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s == &source; });
}

void AudioSystem::SyncAll() {
    for (const Ref<AudioSource>& s : sources_)
        if (AudioSource* source = s.Get()) source->Sync(*backend_, listenerVolume_, Time::unscaledTime);
}

void AudioSystem::AfterUpdate() {
    // Settings go out first, then the backend forgets voices that have ended.
    SyncAll();
    backend_->Update(Time::unscaledTime);
}

}  // namespace engine
