#pragma once
// Plays nothing and keeps time: a voice ends when its clip would have, its position advancing by
// the elapsed time times its pitch (so pitch changes count from when they are applied).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct VoiceInfo {
        VoiceId id;
        std::string clip;
        float gain;
        float pitch;
        bool loop;
        bool paused;
        double position;  // seconds into the clip
    };

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double now) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused, double now) override;
    void Apply(VoiceId voice, const VoiceSettings& settings, double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void Update(double now) override;

    // The voices not yet forgotten, oldest first, as of the last call that advanced them.
    std::vector<VoiceInfo> Voices() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0.0;
        double since = 0.0;
        bool paused = false;
    };
    static double PositionAt(const Voice& v, double now);
    static bool Ended(const Voice& v, double position);

    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace engine
