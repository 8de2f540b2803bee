/*
 * Turns play, pause and stop requests into voices on the audio system's backend and keeps their
 * ids. Enabling a source registers it with the system, whose per-frame Sync then drops ended
 * voices and sends current volume, pitch and loop to the rest; disabling stops and unregisters it.
 * Id 0 stands for no main voice, and one paused flag covers the main clip and the one-shots
 * together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioSystem& Audio(const Component& c) { return c.scene().System<AudioSystem>(); }

}  // namespace

// Gain is a plain product: volume 0.5, scale 0.5 and listener volume 0.8 give 0.2.
VoiceSettings AudioSource::Settings(float scale, bool looping) const {
    return {volume * scale * Audio(*this).listenerVolume(), pitch, looping};
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string(what) + ": the audio source on " + gameObject().name +
                      " is not active and enabled");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioBackend& backend = Audio(*this).backend();
    const double now = Time::unscaledTime;
    // The old voice is stopped first; its id is about to be overwritten and could not be stopped
    // later.
    if (main_) backend.Stop(main_);
    main_ = clip ? backend.Start(clip, Settings(1.0f, loop), now) : 0;
    // Play also ends a pause: the main clip restarts, while paused one-shots go on from where they
    // were held.
    if (paused_)
        for (const OneShot& s : oneShots_) backend.SetPaused(s.voice, false, now);
    paused_ = false;
}

void AudioSource::Stop() {
    // FindSystem can return null, and then only the ids are forgotten.
    AudioSystem* audio = scene().FindSystem<AudioSystem>();
    if (audio) {
        if (main_) audio->backend().Stop(main_);
        for (const OneShot& s : oneShots_) audio->backend().Stop(s.voice);
    }
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioBackend& backend = Audio(*this).backend();
    if (main_) backend.SetPaused(main_, true, Time::unscaledTime);
    for (const OneShot& s : oneShots_) backend.SetPaused(s.voice, true, Time::unscaledTime);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& backend = Audio(*this).backend();
    if (main_) backend.SetPaused(main_, false, Time::unscaledTime);
    for (const OneShot& s : oneShots_) backend.SetPaused(s.voice, false, Time::unscaledTime);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    const VoiceId voice =
        Audio(*this).backend().Start(std::move(oneShot), Settings(volumeScale, false), Time::unscaledTime);
    // A refused start returns 0 and is not kept. The scale is stored because Sync recomputes the
    // gain from it.
    if (voice) oneShots_.push_back({voice, volumeScale});
}

// False while paused, since backends report paused voices as not playing.
bool AudioSource::isPlaying() const {
    const AudioSystem* audio = scene().FindSystem<AudioSystem>();
    if (!audio) return false;
    const AudioBackend& backend = audio->backend();
    const double now = Time::unscaledTime;
    if (main_ && backend.IsPlaying(main_, now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return backend.IsPlaying(s.voice, now); });
}

void AudioSource::Sync(AudioBackend& backend, float listenerVolume, double now) {
    // Paused voices are not playing either, so keep them until unpaused.
    auto ended = [&](VoiceId v) { return !paused_ && !backend.IsPlaying(v, now); };
    // Ended voices go before settings are applied, so Apply is called only for ids still in use.
    if (main_ && ended(main_)) main_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return ended(s.voice); });
    if (main_) backend.Apply(main_, {volume * listenerVolume, pitch, loop}, now);
    for (const OneShot& s : oneShots_)
        backend.Apply(s.voice, {volume * s.volumeScale * listenerVolume, pitch, false}, now);
}

void AudioSource::OnEnable() {
    // Registered before playing, so the next sync already covers the new voice.
    Audio(*this).Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* audio = scene().FindSystem<AudioSystem>()) audio->Unregister(*this);
}

}  // namespace engine
