#pragma once
// Plays clips: one main clip (Play, restartable, optionally looping) and any number of one-shots
// laid over it without interrupting it. Volume, pitch and loop may change at any time (a tween
// writes them every frame); the audio system applies them each frame. Sound runs on unscaled
// time: pausing the game does not pause it.
//
// A source plays only while active and enabled: disabling it stops everything it plays, and
// enabling it starts the main clip again when playOnAwake (off unless set).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    // Starts the clip from its beginning (a missing clip plays nothing); one-shots go on.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at volume times volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // The clip or a one-shot is sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    // The audio system's per-frame call: applies volume, pitch and loop, forgets ended one-shots.
    void Sync(AudioBackend& backend, float listenerVolume, double now);

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    bool CanPlay(const char* what) const;
    VoiceSettings Settings(float scale, bool looping) const;

    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
