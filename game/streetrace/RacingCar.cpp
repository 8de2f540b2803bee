/*
 * Carries a street car through launch, nitro, crash, finish and return to the start. The
 * follower's followSpeed is the driving value; Speed is a displayed copy taken from it, and the
 * launch phase is chosen from that copy, so StepSpeed comes before ApplyLaunchPhase in a frame.
 * The nitro steps meet in isNosActivated: StartNos sets it, TickNosBurn counts the burn, and
 * NosEnd waits for it to clear before taking the bonus back. InitializeFigures has to run before a
 * race, as it prepares the working values.
 */
#include "game/streetrace/RacingCar.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/NitroBurn.h"

namespace game {
using namespace engine;

DriftParts RacingCar::Parts() const {
    return {DriftPivot ? &DriftPivot->transform() : nullptr, CarBody ? &CarBody->transform() : nullptr,
            frontLeftWheelTransform, frontRightWheelTransform, driftSmokeHandler};
}

// TopSpeed is overwritten here, so it is derived from the recorded figure: 200 gives 20 on every
// call, where dividing the working value again would give 2.
void RacingCar::InitializeFigures() {
    if (!figuresRecorded_) {
        figuresRecorded_ = true;
        baseTopSpeed_ = TopSpeed;
        baseNosUpgradeToTopSpeed_ = NosUpgradeToTopSpeed;
        baseHP_ = HP;
        baseNosCount_ = NosCount;
        baseSteeringSpeed_ = SteeringSpeed;
    }
    if (rearLeftWheelTransform) rearLeftWheelTransformStart = rearLeftWheelTransform->localPosition;
    if (rearRightWheelTransform) rearRightWheelTransformStart = rearRightWheelTransform->localPosition;
    TopSpeed = baseTopSpeed_ / 10.0f;
    NosUpgradeToTopSpeed = baseNosUpgradeToTopSpeed_ / 10.0f;
    HP = baseHP_;
    NosCount = baseNosCount_;
    SteeringSpeed = baseSteeringSpeed_;
    currentSteerSpeed = SteeringSpeed;
    acceleration = AccelerationOf(HP, Weight);
    currentAcceleration = acceleration;
}

// Speed is read before the follow speed is raised, so it is the speed at the start of the step.
// The follow speed can pass TopSpeed by one step and is set back in the next; the same branch
// slows the car as TopSpeed falls after nitro. A negative follow speed, as after a crash, reads as
// 0.
void RacingCar::StepSpeed(float dt) {
    SplineFollower& follower = *splineFollower;
    Speed = std::max(0.0f, follower.followSpeed * 10.0f);
    if (follower.followSpeed <= TopSpeed)
        follower.followSpeed += acceleration * dt;
    else
        follower.followSpeed = TopSpeed;
}

LaunchPhase RacingCar::ApplyLaunchPhase() {
    const LaunchPhase phase = LaunchPhaseFor(Speed, currentSteerSpeed);
    SteeringSpeed = phase.steeringGain;
    // Scaled from currentAcceleration, which stays fixed, because scaling acceleration itself
    // would compound the factor with each call.
    acceleration = currentAcceleration * phase.accelerationFactor;
    if (phase.dust && TakeOffDust && !TakeOffDust->isPlaying()) {
        TakeOffDust->Play();
        if (DriftPivot) LaunchWobble(DriftPivot->transform(), RandomDriftAmount);
    }
    return phase;
}

void RacingCar::EaseWhileWaiting(float dt) {
    if (isStopping) {
        if (CarBody) EaseToward(CarBody->transform(), Pitch(3.0f), 4.0f * dt);
        if (DriftPivot) EaseToward(DriftPivot->transform(), Yaw(StopDriftAngle), 3.0f * dt);
    } else if (CarBody) {
        EaseToward(CarBody->transform(), Quat::identity, 4.0f * dt);
    }
}

bool RacingCar::TickNosBurn(float dt) { return TickNitroBurn(isNosActivated, NosTimeCounter, NosTime, dt); }

void RacingCar::StartNos() {
    HP += static_cast<float>(NosUpgradeToHP);
    // Set before the coroutine starts, since NosEnd waits for this flag to clear and could
    // otherwise find it clear already.
    isNosActivated = true;
    NosCount -= 1;
    acceleration = AccelerationOf(HP, Weight);
    TopSpeed += NosUpgradeToTopSpeed;
    StartCoroutine(NosEnd());
    if (NosParticle) NosParticle->Play();
    if (NosTrails) Tween::ScaleZ(NosTrails->transform(), 1.0f, 1.0f).SetEase(Ease::OutCubic);
}

Routine RacingCar::NosEnd() {
    co_await WaitUntil{[this] { return !isNosActivated; }};
    nosWindingDown_ = true;
    // Taken while the bonus is still included: 25 with a bonus of 5 gives 20.
    const float target = TopSpeed - NosUpgradeToTopSpeed;
    if (NosTrails) Tween::ScaleZ(NosTrails->transform(), 0.0f, 1.0f).SetEase(Ease::InOutCubic);
    // About a second: the bonus drains at its own size per second.
    while (TopSpeed > target) {
        TopSpeed -= Time::deltaTime * NosUpgradeToTopSpeed;
        co_await WaitForNextFrame{};
    }
    // The last step of the loop can fall below the target, so the exact value is put back.
    TopSpeed = target;
    HP -= static_cast<float>(NosUpgradeToHP);
    acceleration = AccelerationOf(HP, Weight);
    nosWindingDown_ = false;
    OnNosSpent();
}

void RacingCar::StartCrash() {
    IsCarCrashed = true;
    if (CollidersObj) CollidersObj->SetActive(false);
    // Rolls back briefly; the launch phases then rebuild the speed from the start.
    if (splineFollower) splineFollower->followSpeed = -2.0f;
    SteeringSpeed = 0.0f;
    Speed = 0.0f;
}

void RacingCar::EndCrash() {
    IsCarCrashed = false;
    if (CollidersObj) CollidersObj->SetActive(true);
    SteeringSpeed = currentSteerSpeed;
}

void RacingCar::CompleteRace() {
    StopDriftAngle = Random::Range(-40.0f, 40.0f);
    if (TakeOffDust) TakeOffDust->Play();
    isStopping = true;
    if (splineFollower) SlowToStop(*splineFollower, [this] { StopEngineEffect(); });
    // Ends the StepSpeed calls in Update, which would raise the follow speed again while
    // SlowToStop lowers it.
    IsStarted = false;
    if (NosTrails && NosTrails->transform().localScale.z > 0.0f)
        Tween::ScaleZ(NosTrails->transform(), 0.0f, 0.3f);
}

void RacingCar::StopEngineEffect() {
    if (splineFollower) splineFollower->SetEnabled(false);
    if (TakeOffDust) TakeOffDust->Stop();
    isStopping = false;
}

void RacingCar::ResetToStart(float lane) {
    IsStarted = false;
    if (splineFollower) {
        splineFollower->SetEnabled(true);
        splineFollower->SetPercent(0.006);
        // Waiting at the start: the follower would otherwise run on at the speed it had.
        splineFollower->followSpeed = 0.0f;
        splineFollower->motionOffset = {lane, 0.0f};
    }
    IsCarCrashed = false;
    steeringMovement = 0.0f;
    if (CollidersObj) CollidersObj->SetActive(true);
    // Also lets a NosEnd that is still waiting go on to drain its bonus.
    isNosActivated = false;
    isStopping = false;
    transform().localRotation = Quat::identity;
    if (DriftPivot) DriftPivot->transform().localRotation = Quat::identity;
    if (frontLeftWheelTransform) frontLeftWheelTransform->localRotation = Quat::identity;
    if (frontRightWheelTransform) frontRightWheelTransform->localRotation = Quat::identity;
    if (CarBody) CarBody->transform().localRotation = Quat::identity;
}

}  // namespace game
