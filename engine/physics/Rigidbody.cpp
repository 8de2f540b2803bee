/*
 * Integrates a body's linear and angular motion and stops it on the ground plane. AddForce and
 * AddTorque only add to pending sums; Step, called by PhysicsWorld, turns these into velocity,
 * clears them, applies drag, moves the transform and then resolves the ground. Calls made between
 * two steps therefore add up, and their order does not matter beyond rounding.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr Vector3 kZero{0, 0, 0};
// Below this landing speed a body stops dead instead of bouncing, so that it comes to rest.
constexpr float kBounceThreshold = 1.0f;
// Share of the spin lost per second while touching the ground.
constexpr float kGroundSpinLoss = 8.0f;

// Zero, negative and NaN masses all become 1e-6, so the divisions by mass stay finite for ordinary
// forces.
float SafeMass(float mass) { return mass > 1e-6f ? mass : 1e-6f; }

}  // namespace

void Rigidbody::Awake() { scene().System<PhysicsWorld>().Add(*this); }

// With mass 2 and a step of 0.02 s, a Force of 10 adds 10 / 2 * 0.02 = 0.1 m/s, while an Impulse
// of 10 adds 5 m/s whatever the step length.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / SafeMass(mass);
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / SafeMass(mass);
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    // A solid box's inertia about its centre, averaged over the three axes.
    Bounds b;
    const Vector3 e = SolidBounds(b) ? b.extents() : Vector3(0.5f);
    // For a unit cube of mass 1, e is (0.5, 0.5, 0.5) and the inertia is 0.75 * 2/9 = 1/6. The
    // floor prevents division by zero for a body without size.
    const float inertia = std::max(SafeMass(mass) * glm::dot(e, e) * (2.0f / 9.0f), 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += torque / inertia;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularVelocityChange_ += torque / inertia;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (isKinematic) return;
    const Vector3 body = transform().position();
    Bounds b;
    const Vector3 nearest = SolidBounds(b) ? b.ClosestPoint(explosionPosition) : body;
    const float distance = glm::length(nearest - explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // At distance 2.5 with radius 10 the factor is 0.75. A radius of zero or less skips both the
    // cutoff and the falloff.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    const Vector3 away = body - (explosionPosition - Vec3::up * upwardsModifier);
    const float len = glm::length(away);
    // A blast exactly at the body's position has no direction of its own, so it pushes straight
    // up.
    const Vector3 dir = len > 1e-6f ? away / len : Vec3::up;
    const Vector3 force = dir * (explosionForce * falloff);
    AddForce(force, mode);
    // The lever arm runs from the body's position to the nearest point; without solid colliders it
    // is zero and there is no spin.
    AddTorque(glm::cross(nearest - body, force), mode);
}

bool Rigidbody::SolidBounds(Bounds& out) const {
    bool any = false;
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        // A child collider under a nearer rigid body belongs to that body and is left out.
        if (c->isTrigger || !c->enabled() || c->attachedRigidbody() != this) continue;
        const Bounds b = c->bounds();
        // The first box replaces out instead of growing it, so the caller's initial value never
        // counts. With no match, out is left untouched.
        if (any)
            out.Encapsulate(b);
        else
            out = b;
        any = true;
    }
    return any;
}

void Rigidbody::Step(float dt, const PhysicsWorld& world) {
    const bool pending = pendingAcceleration_ != kZero || pendingVelocityChange_ != kZero ||
                         pendingAngularAcceleration_ != kZero || pendingAngularVelocityChange_ != kZero;
    if (isKinematic) {
        // Dropped here so that forces gathered while kinematic do not all act at once when the
        // flag is cleared.
        pendingAcceleration_ = pendingVelocityChange_ = kZero;
        pendingAngularAcceleration_ = pendingAngularVelocityChange_ = kZero;
        grounded_ = false;
        return;
    }
    // A body floating still without gravity stays where it is at no cost.
    if (!pending && !useGravity && velocity == kZero && angularVelocity == kZero) return;

    const Vector3 gravity = useGravity ? world.gravity : kZero;
    // Velocity changes before position, so this step's forces already affect this step's move.
    // Immediate changes are not multiplied by dt.
    velocity += pendingVelocityChange_ + (pendingAcceleration_ + gravity) * dt;
    angularVelocity += pendingAngularVelocityChange_ + pendingAngularAcceleration_ * dt;
    pendingAcceleration_ = pendingVelocityChange_ = kZero;
    pendingAngularAcceleration_ = pendingAngularVelocityChange_ = kZero;
    // Without the clamp, a drag * dt above 1 would reverse the motion.
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    angularVelocity *= std::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);

    Transform& t = transform();
    Vector3 position = t.position() + velocity * dt;
    Quaternion rotation = t.rotation();
    const float spin = glm::length(angularVelocity);
    if (spin > 1e-6f)
        rotation = glm::normalize(Quat::RadiansAxis(spin * dt, angularVelocity / spin) * rotation);
    t.SetPositionAndRotation(position, rotation);

    grounded_ = false;
    if (!world.groundPlane) return;
    Bounds b;
    // Measured after the transform is set, so it includes this step's rotation.
    const float bottom = SolidBounds(b) ? b.min.y : position.y;
    if (bottom >= world.groundHeight) return;
    grounded_ = true;
    position.y += world.groundHeight - bottom;
    t.SetPosition(position);
    if (velocity.y < 0.0f)
        velocity.y = -velocity.y > kBounceThreshold ? -velocity.y * world.groundBounciness : 0.0f;
    // Sliding friction takes a fixed amount of speed a second, so that sliding ends.
    Vector3 slide{velocity.x, 0.0f, velocity.z};
    const float speed = glm::length(slide);
    const float loss = world.groundFriction * std::abs(world.gravity.y) * dt;
    // At default settings and a step of 0.02 s the loss is 0.6 * 9.81 * 0.02, about 0.118 m/s. The
    // first branch stops friction from reversing the slide and avoids dividing by a zero speed.
    slide = speed <= loss ? kZero : slide * ((speed - loss) / speed);
    velocity.x = slide.x;
    velocity.z = slide.z;
    angularVelocity *= std::clamp(1.0f - kGroundSpinLoss * dt, 0.0f, 1.0f);
    // Scaling alone only approaches zero, so a tiny spin is cut off.
    if (glm::length(angularVelocity) < 1e-3f) angularVelocity = kZero;
}

}  // namespace engine
