/*
 * Moves one system's particles by the difference in its elapsed time between calls to Step. Step
 * ages the living ones first and then emits bursts and the steady rate, so new particles start at
 * age 0, unmoved. Emit draws its variety from Hash01, whose counter runs on, so the same seed and
 * the same steps give the same particles.
 */
#include "engine/render/gl/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"

namespace engine {

float ParticleSimulation::Hash01() {
    // splitmix32 of the particle's number.
    uint32_t z = seed_ + 0x9e3779b9u * ++counter_;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    z ^= z >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(z >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Emit(const ParticleSystem& system, const Matrix4x4& localToWorld, int count) {
    const Matrix4x4 toSpace = system.worldSpace ? localToWorld : Matrix4x4(1.0f);
    // Particles beyond the limit are dropped, not postponed.
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        const float spin = Hash01() * 2.0f * Mathf::PI;
        // The square root spreads particles evenly over the disc: a hash of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float radius = std::sqrt(Hash01()) * system.shapeRadius;
        // A cone around +Z: tilt by up to shapeAngle, turned by spin.
        const float tilt = Hash01() * system.shapeAngle * Mathf::Deg2Rad;
        const Vector3 local{std::cos(spin) * radius, std::sin(spin) * radius, 0.0f};
        const Vector3 direction{std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin),
                                std::cos(tilt)};
        Particle p;
        p.position = Vector3(toSpace * Vector4(local, 1.0f));
        const Vector3 turned = Vector3(toSpace * Vector4(direction, 0.0f));
        const float length = glm::length(turned);
        // Normalising keeps the matrix's scale out of the speed; a direction scaled to nothing
        // falls back to the unturned one.
        p.velocity = (length > 1e-6f ? turned / length : direction) * system.startSpeed;
        // Between 85% and 115% of the set life; the floor keeps the divisions by lifetime valid.
        p.lifetime = std::max(system.startLifetime * (0.85f + 0.3f * Hash01()), 0.01f);
        p.sizeScale = 0.8f + 0.4f * Hash01();
        particles_.push_back(p);
    }
}

void ParticleSimulation::Age(float dt, const ParticleSystem& system) {
    if (dt <= 0.0f) return;
    const Vector3 gravity{0.0f, -9.81f * system.gravityModifier, 0.0f};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSimulation::Step(const ParticleSystem& system, const Matrix4x4& localToWorld, float stoppedDelta,
                              float emissionShare) {
    // Tested before isPlaying, so a pause keeps the clock and the carry as they are.
    if (system.isPaused()) return;
    if (!system.isPlaying()) {
        lastElapsed_ = -1.0;
        emitCarry_ = 0.0;
        Age(stoppedDelta, system);
        return;
    }
    const double now = system.elapsedTime();
    // A clock that has gone backwards counts as a restart.
    const bool fresh = lastElapsed_ < 0.0 || now < lastElapsed_;
    const double from = fresh ? 0.0 : lastElapsed_;
    lastElapsed_ = now;
    Age(static_cast<float>(now - from), system);

    const double duration = std::max(static_cast<double>(system.duration), 1e-3);
    // Cycle starts passed in (from, now]: the first one at 0 when the system has just started.
    int bursts = fresh ? 1 : 0;
    // With a duration of 2, going from 1.5 to 4.5 passes the starts at 2 and 4, so two bursts.
    if (system.loop) bursts += static_cast<int>(std::floor(now / duration) - std::floor(from / duration));
    const float share = Mathf::Clamp01(emissionShare);
    // A burst keeps at least one particle while anything is drawn, so a single puff still shows.
    const int burst = static_cast<int>(std::ceil(static_cast<float>(system.burstCount) * share - 1e-4f));
    // A burstCount of 10 at a share of 0.25 gives 3, and a share of 0 gives none. The 1e-4 stops
    // rounding error from adding a particle to a whole result.
    if (burst > 0 && bursts > 0) Emit(system, localToWorld, burst);

    const double emitUntil = system.loop ? now : std::min(now, duration);
    const double emitFrom = system.loop ? from : std::min(from, duration);
    // Fractions carry over: at a rate of 10 and steps of 0.016 s, each adds 0.16, and the seventh
    // reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += std::max(0.0, emitUntil - emitFrom) * std::max(0.0f, system.rateOverTime) * share;
    const int count = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= count;
    Emit(system, localToWorld, count);
}

float ParticleSimulation::SizeOf(const Particle& p, const ParticleSystem& system) {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    return system.startSize * p.sizeScale * Mathf::LerpUnclamped(1.0f, system.endSizeMultiplier, t);
}

Color ParticleSimulation::ColorOf(const Particle& p, const ParticleSystem& system) {
    return Color::Lerp(system.startColor, system.endColor, p.age / p.lifetime);
}

}  // namespace engine
