/*
 * Gives callers voice ids of its own and maps each to the id of the backend playing it, so Open
 * can change the backend while those ids stay valid. Open restarts the surviving voices on the new
 * backend from the stored clip, settings and pause flag. Calls with an id no longer in the map do
 * nothing.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void DeferredAudioBackend::Open(double now) {
    if (opened_) return;
    // Set before the attempt, so a failed open is not tried again.
    opened_ = true;
    std::unique_ptr<AudioBackend> inner = open_ ? open_() : nullptr;
    if (!inner) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        // A paused voice is not playing, and has not ended either.
        if (!voice.paused && !waiting_.IsPlaying(voice.id, now)) {
            it = voices_.erase(it);
            continue;
        }
        // Start plays from the beginning: a 3-second unlooped clip at pitch 1 started at 10 is
        // heard whole again after an Open at 12, and dropped at 14.
        voice.id = inner->Start(voice.clip, voice.settings, now);
        if (voice.paused) inner->SetPaused(voice.id, true, now);
        ++it;
    }
    inner_ = std::move(inner);
}

VoiceId DeferredAudioBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                                    double now) {
    const VoiceId id = Current().Start(clip, settings, now);
    if (!id) return 0;
    const VoiceId ours = next_++;
    voices_[ours] = Voice{id, std::move(clip), settings, false};
    return ours;
}

void DeferredAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Current().Stop(it->second.id);
    voices_.erase(it);
}

void DeferredAudioBackend::SetPaused(VoiceId voice, bool paused, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    Current().SetPaused(it->second.id, paused, now);
}

void DeferredAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.settings = settings;
    Current().Apply(it->second.id, settings, now);
}

bool DeferredAudioBackend::IsPlaying(VoiceId voice, double now) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Current().IsPlaying(it->second.id, now);
}

void DeferredAudioBackend::Update(double now) {
    Current().Update(now);
    // Voices that ended are forgotten here as the backend forgets them.
    std::erase_if(voices_, [&](const auto& entry) {
        // IsPlaying is false for a paused voice too; without the flag it would be erased and could
        // not resume.
        return !entry.second.paused && !Current().IsPlaying(entry.second.id, now);
    });
}

}  // namespace engine
