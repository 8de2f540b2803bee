#pragma once
// Sound on a backend opened later: until Open, voices only keep time (on the null backend), and
// Open hands over the voices still sounding (loops, paused voices, one-shots not yet over, these
// from their start), so that what should be heard is heard at once. The browser opens its audio
// context at the player's first gesture this way, rather than paying for it at start-up.
#include <functional>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

class DeferredAudioBackend final : public AudioBackend {
public:
    // Called once, by the first Open; a null backend it returns leaves the sound silent.
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Opener open) : open_(std::move(open)) {}

    // Opens the backend and moves the voices over; later calls do nothing.
    void Open(double now);
    bool opened() const { return opened_; }

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double now) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused, double now) override;
    void Apply(VoiceId voice, const VoiceSettings& settings, double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void Update(double now) override;

private:
    struct Voice {
        VoiceId id = 0;  // the voice on the backend in use
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool paused = false;
    };
    AudioBackend& Current() { return inner_ ? *inner_ : waiting_; }
    const AudioBackend& Current() const {
        return inner_ ? *inner_ : static_cast<const AudioBackend&>(waiting_);
    }

    Opener open_;
    bool opened_ = false;
    NullAudioBackend waiting_;
    std::unique_ptr<AudioBackend> inner_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace engine
