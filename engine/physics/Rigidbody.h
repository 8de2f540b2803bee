#pragma once
// A simple rigid body, integrated in every fixed step: gravity, forces, drag, and a stop on
// the world's ground plane. Bodies do not collide with each other.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next fixed step: mass matters
    Acceleration,    // metres per second squared, over the next fixed step
    Impulse,         // newton seconds, at once: mass matters
    VelocityChange,  // metres per second, at once
};

class Rigidbody final : public Component {
public:
    // Kilograms; must be above zero.
    float mass = 1.0f;
    // Share of the velocity lost per second in the air.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved by its transform only: no gravity, forces or ground; forces added meanwhile are
    // dropped.
    bool isKinematic = false;
    // Metres per second, world space.
    Vector3 velocity{0, 0, 0};
    // Radians per second about world axes.
    Vector3 angularVelocity{0, 0, 0};

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from explosionPosition, falling off linearly from full force at the centre
    // to none at explosionRadius (measured to the nearest point of the body's colliders; 0
    // means no falloff). upwardsModifier lowers the apparent centre by that many metres, so
    // that the push lifts. Off-centre pushes also spin the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Touched the ground plane in the last fixed step.
    bool grounded() const { return grounded_; }

    void Awake() override;

private:
    friend class PhysicsWorld;
    void Step(float dt, const PhysicsWorld& world);
    void AddTorque(const Vector3& torque, ForceMode mode);
    // The world box of the body's solid colliders; false when it has none.
    bool SolidBounds(Bounds& out) const;

    Vector3 pendingAcceleration_{0, 0, 0};
    Vector3 pendingVelocityChange_{0, 0, 0};
    Vector3 pendingAngularAcceleration_{0, 0, 0};
    Vector3 pendingAngularVelocityChange_{0, 0, 0};
    bool grounded_ = false;
};

}  // namespace engine
