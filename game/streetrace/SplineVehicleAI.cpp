#include "game/streetrace/SplineVehicleAI.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/streetrace/VehicleMotion.h"

namespace game {
using namespace engine;

namespace {

Transform* T(const Ref<GameObject>& o) { return o ? &o->transform() : nullptr; }

}  // namespace

void SplineVehicleAI::InitializeVehicle() {
    if (!baseRecorded_) {
        baseRecorded_ = true;
        baseTopSpeed_ = TopSpeed;
        baseNosUpgradeToTopSpeed_ = NosUpgradeToTopSpeed;
        baseHP_ = HP;
        baseNosCount_ = NosCount;
    }
    if (rearLeftWheelTransform) rearLeftWheelTransformStart = rearLeftWheelTransform->localPosition;
    if (rearRightWheelTransform) rearRightWheelTransformStart = rearRightWheelTransform->localPosition;
    currentSteerSpeed = SteeringSpeed;
    HP = baseHP_;
    NosCount = baseNosCount_;
    acceleration = AccelerationOf(HP, Weight);
    currentAcceleration = acceleration;
    TopSpeed = baseTopSpeed_ / 10.0f;
    NosUpgradeToTopSpeed = baseNosUpgradeToTopSpeed_ / 10.0f;
}

void SplineVehicleAI::Update() {
    const float dt = Time::deltaTime;
    const DriftParts parts{T(DriftPivot), T(CarBody), frontLeftWheelTransform, frontRightWheelTransform,
                           driftSmokeHandler};
    if (IsStarted && splineFollower) {
        SplineFollower& follower = *splineFollower;
        Speed = std::max(0.0f, follower.followSpeed * 10.0f);
        if (follower.followSpeed <= TopSpeed)
            follower.followSpeed += acceleration * dt;
        else
            follower.followSpeed = TopSpeed;
        LaunchPhases();
        if (tryToRun) {
            RunSides();
        } else {
            if (CanRoam) FreeRoam();
            if (CanUseNos) HitNos();
            if (!isDrifting) ResetDrift(parts, dt);
        }
        SpinRearWheels(rearLeftWheelTransform.Get(), rearRightWheelTransform.Get(), dt);
    } else if (!IsStarted) {
        if (isStopping) {
            if (CarBody) EaseToward(CarBody->transform(), Pitch(3.0f), 4.0f * dt);
            if (DriftPivot) EaseToward(DriftPivot->transform(), Yaw(StopDriftAngle), 3.0f * dt);
        } else if (CarBody) {
            EaseToward(CarBody->transform(), Quat::identity, 4.0f * dt);
        }
    }

    if (isNosActivated) {
        NosTimeCounter += dt;
        if (NosTimeCounter >= NosTime) {
            isNosActivated = false;
            NosTimeCounter = 0.0f;
            IsNosDecided = false;
        }
    }

    if (frontDetectorFollower && splineFollower) {
        frontDetectorFollower->motionOffset.x = splineFollower->motionOffset.x;
        frontDetectorFollower->followSpeed = splineFollower->followSpeed;
    }
}

void SplineVehicleAI::LaunchPhases() {
    if (isNosActivated) return;
    const LaunchPhase phase = LaunchPhaseFor(Speed, currentSteerSpeed);
    SteeringSpeed = phase.steeringGain;
    acceleration = currentAcceleration * phase.accelerationFactor;
    if (phase.dust) {
        if (TakeOffDust && !TakeOffDust->isPlaying()) {
            TakeOffDust->Play();
            if (DriftPivot) LaunchWobble(DriftPivot->transform(), RandomDriftAmount);
        }
    } else if (TakeOffDust && TakeOffDust->isPlaying()) {
        if (DriftPivot) {
            Tween::KillTarget(DriftPivot->transform());
            DriftPivot->transform().localRotation = Quat::identity;
        }
        TakeOffDust->Stop();
    }
}

void SplineVehicleAI::FreeRoam() {
    if (!splineFollower) return;
    if (!isRoamPosSet) {
        RoamFreqTimer += Time::deltaTime;
        if (RoamFreqTimer > RoamFrequence) {
            roamPos = Random::Range(-2.7f, 2.7f);
            isRoamPosSet = true;
            RoamFreqTimer = 0.0f;
        }
    } else if (!isRoaming) {
        SplineFollower* follower = splineFollower.Get();
        const float x0 = follower->motionOffset.x;
        myTween = Tween::Float(x0, roamPos, 2.0f, [follower](float v) { follower->motionOffset.x = v; })
                      .SetEase(Ease::InOutSine)
                      .SetAutoKill(false)
                      .SetTarget(*follower)
                      .OnComplete([this] {
                          ClearRoamMarks();
                          CanUseNos = true;
                      });
        CanUseNos = false;
        isDrifting = Speed >= 80.0f && std::fabs(roamPos - x0) > 3.5f;
        driftRight = isDrifting && roamPos > x0;
        isRoaming = true;
    } else if (isDrifting) {
        RotationEffect(driftRight);
    }
}

void SplineVehicleAI::RotationEffect(bool right) {
    const float dt = Time::deltaTime;
    if (driftSmokeHandler) driftSmokeHandler->ActivateDriftSmoke();
    TurnFrontWheels({T(DriftPivot), T(CarBody), frontLeftWheelTransform, frontRightWheelTransform, nullptr},
                    right ? 40.0f : -40.0f, 10.0f * dt);
    if (CarBody) EaseToward(CarBody->transform(), Roll(right ? -7.0f : 7.0f), 5.0f * dt);
    if (DriftPivot) EaseToward(DriftPivot->transform(), Yaw(right ? -20.0f : 20.0f), 6.0f * dt);
}

void SplineVehicleAI::HitNos() {
    if (isNosActivated) return;
    if (IsNosDecided) {
        if (Random::Range(0, 2) == 0)
            ActivateNos();
        else
            IsNosDecided = false;
    } else if (NosCount > 0) {
        NosFreqDecisionTimer += Time::deltaTime;
        if (NosFreqDecisionTimer > NosDecisionFrequence) {
            IsNosDecided = true;
            NosFreqDecisionTimer = 0.0f;
        }
    }
}

void SplineVehicleAI::ActivateNos() {
    if (isNosActivated || NosCount <= 0) return;
    TopSpeed += NosUpgradeToTopSpeed;
    isNosActivated = true;
    HP += static_cast<float>(NosUpgradeToHP);
    acceleration = AccelerationOf(HP, Weight);
    NosCount -= 1;
    StartCoroutine(NosEnd());
    if (NosParticle) NosParticle->Play();
    if (NosTrails) Tween::ScaleZ(NosTrails->transform(), 1.0f, 1.0f).SetEase(Ease::OutCubic);
}

Routine SplineVehicleAI::NosEnd() {
    co_await WaitUntil{[this] { return !isNosActivated; }};
    const float target = TopSpeed - NosUpgradeToTopSpeed;
    if (NosTrails) Tween::ScaleZ(NosTrails->transform(), 0.0f, 1.0f).SetEase(Ease::InOutCubic);
    while (TopSpeed > target) {
        TopSpeed -= Time::deltaTime * NosUpgradeToTopSpeed;
        co_await WaitForNextFrame{};
    }
    TopSpeed = target;
    HP -= static_cast<float>(NosUpgradeToHP);
    acceleration = AccelerationOf(HP, Weight);
}

void SplineVehicleAI::SetRunSide(SplineFollower* obsSplineFollower) {
    isDrifting = false;
    if (splineFollower && obsSplineFollower)
        isTryingRight = splineFollower->motionOffset.x - obsSplineFollower->motionOffset.x >= 0.0f;
    tryToRun = true;
    StopRoam();
}

void SplineVehicleAI::RunSides() {
    if (!splineFollower) return;
    SplineFollower& follower = *splineFollower;
    const float dt = Time::deltaTime;
    const float side = isTryingRight ? 1.0f : -1.0f;
    if (follower.motionOffset.x * side < 3.0f) {
        if (CarBody) EaseToward(CarBody->transform(), Yaw(5.0f * side), follower.followSpeed / 3.0f * dt);
        follower.motionOffset.x += 1.7f * side * dt;
    }
}

void SplineVehicleAI::ClearRoamMarks() {
    isRoamPosSet = false;
    isRoaming = false;
    isDrifting = false;
}

void SplineVehicleAI::StopRoam() {
    if (myTween.IsActive()) {
        if (myTween.IsPlaying()) {
            myTween.Kill();
            ClearRoamMarks();
            CanUseNos = true;
        }
        if (tryToRun) return;
        if (splineFollower) {
            SplineFollower* follower = splineFollower.Get();
            const float x0 = follower->motionOffset.x;
            const float x1 = x0 + (roamPos >= 0.0f ? 0.3f : -0.3f);
            Tween::Float(x0, x1, 2.0f, [follower](float v) { follower->motionOffset.x = v; })
                .SetEase(Ease::OutBack)
                .SetTarget(*follower)
                .OnComplete([this] {
                    ClearRoamMarks();
                    CanUseNos = true;
                });
        }
    }
    CanRoam = false;
    RoamFreqTimer = 0.0f;
    ClearRoamMarks();
}

void SplineVehicleAI::AccidentFunc(const Vector3&) {
    StopRoam();
    IsCarCrashed = true;
    if (CollidersObj) CollidersObj->SetActive(false);
    if (splineFollower) splineFollower->followSpeed = -2.0f;
    SteeringSpeed = 0.0f;
    Speed = 0.0f;
    tryToRun = false;
    Invoke("SetCarAgain", 0.25f, [this] {
        IsCarCrashed = false;
        CanRoam = true;
        if (CollidersObj) CollidersObj->SetActive(true);
        SteeringSpeed = currentSteerSpeed;
    });
}

void SplineVehicleAI::CompleteRace() {
    StopDriftAngle = Random::Range(-40.0f, 40.0f);
    if (TakeOffDust) TakeOffDust->Play();
    isStopping = true;
    if (splineFollower) SlowToStop(*splineFollower, [this] { StopEngineEffect(); });
    IsStarted = false;
    if (NosTrails && NosTrails->transform().localScale.z > 0.0f)
        Tween::ScaleZ(NosTrails->transform(), 0.0f, 0.3f);
}

void SplineVehicleAI::StopEngineEffect() {
    if (splineFollower) splineFollower->SetEnabled(false);
    if (TakeOffDust) TakeOffDust->Stop();
    isStopping = false;
}

void SplineVehicleAI::ResetVehicle() {
    IsStarted = false;
    if (splineFollower) {
        splineFollower->SetEnabled(true);
        splineFollower->SetPercent(0.006);
        // Waiting at the start: the follower would otherwise run on at the speed it had.
        splineFollower->followSpeed = 0.0f;
        splineFollower->motionOffset = {-1.5f, 0.0f};
    }
    IsCarCrashed = false;
    steeringMovement = 0.0f;
    if (CollidersObj) CollidersObj->SetActive(true);
    CanRoam = true;
    CanUseNos = true;
    tryToRun = false;
    isNosActivated = false;
    isStopping = false;
    isDrifting = false;
    isRoamPosSet = false;
    setRunSide = false;
    transform().localRotation = Quat::identity;
    if (DriftPivot) DriftPivot->transform().localRotation = Quat::identity;
    if (frontLeftWheelTransform) frontLeftWheelTransform->localRotation = Quat::identity;
    if (frontRightWheelTransform) frontRightWheelTransform->localRotation = Quat::identity;
    if (CarBody) CarBody->transform().localRotation = Quat::identity;
}

}  // namespace game
