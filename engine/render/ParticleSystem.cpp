/*
 * Runs the playback clock of a particle effect: Play, Pause and Stop switch its state, and Update
 * advances the elapsed time only while playing. Emission, cycle time and the automatic stop all
 * follow from that one clock. Enabling registers the system for drawing and may start it;
 * disabling resets it and removes it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    f(*this);
    if (!withChildren) return;
    // The search may return this system too, so it is skipped to avoid applying f twice.
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (p != this) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Only a stopped system rewinds; a paused one keeps its time and so resumes.
        if (p.state_ == State::Stopped) p.elapsed_ = 0.0;
        p.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.state_ = State::Stopped;
        p.elapsed_ = 0.0;
    });
}

bool ParticleSystem::isEmitting() const { return isPlaying() && (loop || elapsed_ < duration); }

float ParticleSystem::time() const {
    if (duration <= 0.0f) return 0.0f;
    // With a duration of 5 and 12 seconds elapsed, a looping system is at 2 and a single run stays
    // at 5. The check above keeps fmod from dividing by zero.
    const double t =
        loop ? std::fmod(elapsed_, static_cast<double>(duration)) : std::min<double>(elapsed_, duration);
    return static_cast<float>(t);
}

void ParticleSystem::OnEnable() {
    scene().System<RenderSystem>().Register(*this);
    // Starts only this system, so each child follows its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false);
    if (RenderSystem* r = scene().FindSystem<RenderSystem>()) r->Unregister(*this);
}

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // Waits for the last particles: with a duration and lifetime of 5 each, emission ends at 5
    // seconds and the system stops at 10.
    if (!loop && elapsed_ >= static_cast<double>(duration) + startLifetime) {
        state_ = State::Stopped;
        elapsed_ = 0.0;
    }
}

}  // namespace engine
