/*
 * Moves its object towards a follow goal and turns it towards a look-at target. LateUpdate and
 * Snap share Place, where a time step of 0 or less means closing the whole gap at once. Position
 * comes before aim, because the aim is taken from the new position.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Residual left after one damping time: 1 %.
constexpr float kLogResidual = 4.6051702f;  // -ln(0.01)

Quaternion Heading(const Transform& target) {
    const Vector3 f = target.forward();
    // A target facing straight up or down has no heading, so world axes stand in.
    if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return Quat::identity;
    return Quat::AngleAxis(std::atan2(f.x, f.z) * Mathf::Rad2Deg, Vec3::up);
}

// Yaw and pitch in degrees of a direction: yaw about +Y from +Z, pitch positive looking down.
Vector2 YawPitch(const Vector3& d) {
    // The direction need not be unit length: (0, -1, 1) gives yaw 0 and pitch 45.
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {std::atan2(d.x, d.z) * Mathf::Rad2Deg, std::atan2(-d.y, flat) * Mathf::Rad2Deg};
}

}  // namespace

float VirtualCamera::DampFraction(float damping, float deltaTime) {
    if (damping <= 0.0f || deltaTime <= 0.0f) return 1.0f;
    // Damping 0.5 over 0.1 s closes about 60 %. Two steps of 0.05 s close the same share, so the
    // glide does not depend on frame rate.
    return 1.0f - std::exp(-kLogResidual * deltaTime / damping);
}

Vector3 VirtualCamera::FollowGoal() const {
    if (!follow) return transform().position();
    return follow->position() + Heading(*follow) * followOffset;
}

void VirtualCamera::Snap() { Place(0.0f); }

void VirtualCamera::LateUpdate() { Place(Time::deltaTime); }

void VirtualCamera::Place(float dt) {
    const bool snap = dt <= 0.0f;
    if (follow) {
        const Quaternion frame = Heading(*follow);
        // The gap is turned into the heading frame so that each axis gets its own damping, then
        // the step is turned back to world space.
        const Vector3 gap = glm::inverse(frame) * (FollowGoal() - transform().position());
        const Vector3 step{gap.x * (snap ? 1.0f : DampFraction(followDamping.x, dt)),
                           gap.y * (snap ? 1.0f : DampFraction(followDamping.y, dt)),
                           gap.z * (snap ? 1.0f : DampFraction(followDamping.z, dt))};
        transform().SetPosition(transform().position() + frame * step);
    }
    if (lookAt) {
        const Vector3 to = lookAt->position() - transform().position();
        // Too close to give a direction; the rotation is kept.
        if (glm::length(to) < 1e-5f) return;
        const Vector2 want = YawPitch(to);
        const Vector2 now = YawPitch(transform().forward());
        const float yaw =
            now.x + Mathf::DeltaAngle(now.x, want.x) * (snap ? 1.0f : DampFraction(aimHorizontalDamping, dt));
        const float pitch =
            now.y + Mathf::DeltaAngle(now.y, want.y) * (snap ? 1.0f : DampFraction(aimVerticalDamping, dt));
        // Roll is set to 0, which keeps the view level.
        transform().SetRotation(Quat::Euler(pitch, yaw, 0.0f));
    }
}

}  // namespace engine
