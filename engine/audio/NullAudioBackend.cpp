/*
 * Simulates playback with arithmetic alone: each voice stores a position and the time it was taken
 * at, and the current position is worked out on demand. Any change of pause state or settings
 * first moves that pair to now, so earlier time keeps its old rate.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// From position 2 at time 10 with pitch 0.5, time 14 gives 2 + 4 * 0.5 = 4. A negative pitch
// advances too, by its size.
double NullAudioBackend::PositionAt(const Voice& v, double now) {
    return v.paused ? v.position : v.position + (now - v.since) * std::fabs(v.settings.pitch);
}

bool NullAudioBackend::Ended(const Voice& v, double position) {
    return !v.settings.loop && position >= static_cast<double>(v.clip->length);
}

VoiceId NullAudioBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                                double now) {
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!clip || !(clip->length > 0.0f)) return 0;
    const VoiceId id = next_++;
    voices_[id] = Voice{std::move(clip), settings, 0.0, now, false};
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetPaused(VoiceId voice, bool paused, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Must precede the new flag: PositionAt reads the old one to decide whether the elapsed time
    // counts.
    it->second.position = PositionAt(it->second, now);
    it->second.since = now;
    it->second.paused = paused;
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Taken at the old pitch: 1 s at pitch 1 and then 2 s at pitch 2 reach 5.
    it->second.position = PositionAt(it->second, now);
    it->second.since = now;
    it->second.settings = settings;
}

bool NullAudioBackend::IsPlaying(VoiceId voice, double now) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused && !Ended(it->second, PositionAt(it->second, now));
}

void NullAudioBackend::Update(double now) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.position = PositionAt(v, now);
        v.since = now;
        // Wraps a loop into its clip: 7.5 s in a 3 s clip becomes 1.5.
        if (v.settings.loop) v.position = std::fmod(v.position, static_cast<double>(v.clip->length));
        it = Ended(v, v.position) ? voices_.erase(it) : std::next(it);
    }
}

std::vector<NullAudioBackend::VoiceInfo> NullAudioBackend::Voices() const {
    std::vector<VoiceInfo> out;
    for (const auto& [id, v] : voices_)
        out.push_back(
            {id, v.clip->name, v.settings.gain, v.settings.pitch, v.settings.loop, v.paused, v.position});
    return out;
}

}  // namespace engine
