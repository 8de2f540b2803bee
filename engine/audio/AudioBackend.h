#pragma once
// What plays sound: voices started from clips, each with its own gain, pitch and loop flag.
// The audio system drives it on unscaled time (`now`, seconds); an OpenAL backend (native and
// browser) or the null backend, which only keeps time, sits under the same calls.
#include <memory>

namespace engine {

class AudioClip;

// 0 is no voice.
using VoiceId = unsigned long long;

struct VoiceSettings {
    float gain = 1.0f;   // the source's volume times a one-shot's scale times the listener volume
    float pitch = 1.0f;  // playback speed; 2 ends a clip in half its length
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays the clip from its start; 0 when it cannot (a clip of no length).
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                          double now) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused, double now) = 0;
    virtual void Apply(VoiceId voice, const VoiceSettings& settings, double now) = 0;
    // False once the voice has ended, was stopped or is paused; unknown voices are not playing.
    virtual bool IsPlaying(VoiceId voice, double now) const = 0;
    // Once a frame: forgets voices that have ended.
    virtual void Update(double now) = 0;
};

}  // namespace engine
