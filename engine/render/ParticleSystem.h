#pragma once
// A particle effect's playback state (smoke, dust, sparks); drawing the particles is the
// backend's. A system emits for `duration` seconds (without end when looping); its last
// particles live startLifetime seconds more, and it stops once they are gone. Time is scaled
// unless useUnscaledTime. Disabling the object stops and clears it; enabling it plays it again
// when playOnAwake.
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    bool useUnscaledTime = false;

    // Starts from the beginning when stopped, resumes when paused, and leaves a playing system
    // as it is. withChildren: the active systems below this object too.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and still within its duration.
    bool isEmitting() const;
    // Seconds into the current cycle.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F f);

    State state_ = State::Stopped;
    double elapsed_ = 0.0;
};

}  // namespace engine
