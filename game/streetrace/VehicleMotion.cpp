/*
 * Holds the arithmetic and tweens that the player's car and the racer share, so both move alike.
 * The easing helpers are called every frame with a factor made from the frame time, while the
 * wobble, the stop and the knock-away are started once and run on as tweens. Those tweens hold
 * plain pointers to what they move.
 */
#include "game/streetrace/VehicleMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tween.h"
#include "game/streetrace/DriftSmokeHandler.h"

namespace game {
using namespace engine;

LaunchPhase LaunchPhaseFor(float speed, float fullSteerSpeed) {
    if (speed <= 30.0f) return {0.0f, 1.0f, true};
    if (speed <= 60.0f) return {fullSteerSpeed / 5.0f, 3.0f, false};
    return {fullSteerSpeed, 1.0f, false};
}

float AccelerationOf(float hp, float weight) {
    if (weight <= 0.0f) {
        Debug::Log("VEHICLE WEIGHT MUST BE ABOVE ZERO");
        return 0.0f;
    }
    // For example 300 HP at a weight of 1500 gives 2.
    return hp * 10.0f / weight;
}

void EaseToward(Transform& t, const Quaternion& target, float factor) {
    // Each call covers a share of the angle still left: 10 degrees at factor 0.1 becomes 9, then
    // 8.1. The clamp keeps a long frame, such as 4 x 0.3 = 1.2, from turning past the target.
    t.localRotation = Quat::Slerp(t.localRotation, target, Mathf::Clamp01(factor));
}

void ResetDrift(const DriftParts& parts, float dt) {
    if (parts.pivot) EaseToward(*parts.pivot, Quat::identity, 4.0f * dt);
    TurnFrontWheels(parts, 0.0f, 6.0f * dt);
    if (parts.body) EaseToward(*parts.body, Quat::identity, 4.0f * dt);
    if (parts.smoke) parts.smoke->DeactivateDriftSmoke();
}

void TurnFrontWheels(const DriftParts& parts, float wheelYaw, float wheelFactor) {
    if (parts.frontLeft) EaseToward(*parts.frontLeft, Yaw(wheelYaw), wheelFactor);
    if (parts.frontRight) EaseToward(*parts.frontRight, Yaw(wheelYaw), wheelFactor);
}

void SpinRearWheels(Transform* rearLeft, Transform* rearRight, float dt) {
    const Quaternion spin = Quat::AngleAxis(500.0f * dt, Vec3::left);
    // Multiplying on the right turns the wheel about its own axis, whatever way it already points;
    // at 0.02 s a frame it turns 10 degrees.
    if (rearLeft) rearLeft->localRotation = rearLeft->localRotation * spin;
    if (rearRight) rearRight->localRotation = rearRight->localRotation * spin;
}

void LaunchWobble(Transform& pivot, float& randomDriftAmount) {
    randomDriftAmount = Random::Range(-4.0f, 4.0f);
    // The first swing's sign picks the second: 3 degrees is followed by a yaw between -5 and -1.
    const bool leftThenRight = randomDriftAmount >= 0.0f;
    Transform* p = &pivot;
    Tween::LocalRotate(pivot, {0, randomDriftAmount, 0}, 0.7f)
        .SetEase(Ease::InOutBack)
        .OnComplete([p, leftThenRight] {
            const float yaw = leftThenRight ? Random::Range(-5.0f, -1.0f) : Random::Range(1.0f, 5.0f);
            Tween::LocalRotate(*p, {0, yaw, 0}, 1.0f).SetEase(Ease::OutBack);
        });
}

void SlowToStop(SplineFollower& follower, std::function<void()> done) {
    SplineFollower* f = &follower;
    Tween::To(
        follower, [f] { return f->followSpeed; }, [f](float v) { f->followSpeed = v; }, 0.0f, 2.0f)
        .SetEase(Ease::OutSine)
        .OnComplete(std::move(done));
}

void KnockObstacleAway(Collider& obstacle) {
    GameObject& o = obstacle.gameObject();
    // Collider and follower go off first, so the flying car causes no more box contacts and the
    // spline no longer moves it.
    if (auto* box = o.GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* follower = o.GetComponent<SplineFollower>()) follower->follow = false;
    if (auto* body = o.GetComponent<Rigidbody>()) {
        // A kinematic body ignores forces, so this has to come before the push.
        body->isKinematic = false;
        body->AddForce(Vec3::up * 1000.0f);
    }
    GameObject* object = &o;
    Tween::DelayedCall(3.0f, [object] { object->SetActive(false); }).SetTarget(o);
}

}  // namespace game
