#pragma once
// Free helpers of the street race's cars (RacingCar): the launch-phase table, the acceleration
// figure, easing a part toward a pose, the drift reset, the launch wobble, the finish slow-down
// and knocking an obstacle car away.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"

namespace game {

class DriftSmokeHandler;

// The launch phase for a displayed speed: the steering gain and the acceleration factor, and
// whether the take-off dust plays (only in the first phase).
struct LaunchPhase {
    float steeringGain;
    float accelerationFactor;
    bool dust;
};
// Up to 30 (included) no steering; above 30 to 60 a fifth of the gain and three times the
// acceleration; above 60 the full gain.
LaunchPhase LaunchPhaseFor(float speed, float fullSteerSpeed);

// HP x 10 / Weight. A weight of 0 or less logs one line and gives no acceleration (content
// checks refuse it before a race is built).
float AccelerationOf(float hp, float weight);

// Sets the local rotation to the spherical blend toward target by factor (1 or more reaches it).
void EaseToward(engine::Transform& t, const engine::Quaternion& target, float factor);
inline engine::Quaternion Yaw(float degrees) { return engine::Quat::Euler(0, degrees, 0); }
inline engine::Quaternion Roll(float degrees) { return engine::Quat::Euler(0, 0, degrees); }
inline engine::Quaternion Pitch(float degrees) { return engine::Quat::Euler(degrees, 0, 0); }

// The parts that drift: any may be missing.
struct DriftParts {
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> frontLeft;
    engine::Ref<engine::Transform> frontRight;
    engine::Ref<DriftSmokeHandler> smoke;
};
// Pivot and body back toward no rotation (factor 4 x dt), front wheels to yaw 0 (6 x dt),
// smoke off.
void ResetDrift(const DriftParts& parts, float dt);
// Front wheels toward yaw wheelYaw with factor wheelFactor.
void TurnFrontWheels(const DriftParts& parts, float wheelYaw, float wheelFactor);
// Rear wheels spin about their local -X at 500 degrees a second.
void SpinRearWheels(engine::Transform* rearLeft, engine::Transform* rearRight, float dt);

// The wobble of a launch: yaw to randomDriftAmount (drawn from -4 to 4) over 0.7 s InOutBack,
// then to the other side (1 to 5 degrees) over 1 s OutBack.
void LaunchWobble(engine::Transform& pivot, float& randomDriftAmount);

// The finish stop: the follow speed eased to 0 over 2 s (OutSine), then done.
void SlowToStop(engine::SplineFollower& follower, std::function<void()> done);

// An obstacle car hit: its box collider off, its follower stopped, its body pushed up with
// force 1000 and the object switched off 3 s later.
void KnockObstacleAway(engine::Collider& obstacle);

}  // namespace game
