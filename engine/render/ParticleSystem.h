#pragma once
// A particle effect's playback state (smoke, dust, sparks); drawing the particles is the
// backend's. A system emits for `duration` seconds (without end when looping); its last
// particles live startLifetime seconds more, and it stops once they are gone. Time is scaled
// unless useUnscaledTime. Disabling the object stops and clears it; enabling it plays it again
// when playOnAwake.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    bool useUnscaledTime = false;

    // How the particles look, for the backend: each is born at the object with startSpeed
    // metres per second along a direction within shapeAngle degrees of the object's forward
    // (+Z), from a disc of shapeRadius metres, then falls with gravityModifier times 9.81.
    // Size and colour run from the start values to endSizeMultiplier times the size and
    // endColor over its life. rateOverTime particles a second while emitting, plus burstCount
    // at once when a cycle starts. worldSpace particles stay where they were born when the
    // object moves; otherwise they move with it. sprite names the picture ("" a soft puff).
    Color startColor = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.5f;
    float endSizeMultiplier = 1.5f;
    float startSpeed = 2.0f;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    float gravityModifier = 0.0f;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.1f;
    bool worldSpace = true;
    std::string sprite;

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
    // Seconds since it last started from the beginning (not reset by a new loop cycle).
    double elapsedTime() const { return elapsed_; }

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
