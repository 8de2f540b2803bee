#pragma once
// The particles of one particle system, moved on the CPU by the system's own clock: they are
// emitted while it plays and emits, age while it plays, and live out their time after it stops.
// Variety (direction, size, life) comes from a hash of each particle's number, not from the
// game's generator, so that drawing never changes what the game draws from Random.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation {
public:
    struct Particle {
        // World space, or the system's local space when it is not simulated in the world.
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        float age = 0.0f;
        float lifetime = 1.0f;
        float sizeScale = 1.0f;
    };

    static constexpr size_t kMaxParticles = 1000;

    explicit ParticleSimulation(uint32_t seed = 0) : seed_(seed) {}

    // Advances to the system's state this frame; stoppedDelta ages the particles left after a
    // stop (the frame time on the system's clock). emissionShare in [0, 1] thins what is emitted
    // (the render quality's particle rate).
    void Step(const ParticleSystem& system, const Matrix4x4& localToWorld, float stoppedDelta,
              float emissionShare = 1.0f);
    const std::vector<Particle>& particles() const { return particles_; }

    static float SizeOf(const Particle& p, const ParticleSystem& system);
    static Color ColorOf(const Particle& p, const ParticleSystem& system);

private:
    void Emit(const ParticleSystem& system, const Matrix4x4& localToWorld, int count);
    void Age(float dt, const ParticleSystem& system);
    float Hash01();

    std::vector<Particle> particles_;
    double lastElapsed_ = -1.0;  // the system's elapsed time at the last step; < 0 when not playing
    double emitCarry_ = 0.0;
    uint32_t seed_;
    uint32_t counter_ = 0;
};

}  // namespace engine
