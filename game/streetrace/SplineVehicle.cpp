#include "game/streetrace/SplineVehicle.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "game/streetrace/RaceManager.h"
#include "game/streetrace/StreetTags.h"
#include "game/streetrace/VehicleMotion.h"

namespace game {
using namespace engine;

namespace {

Transform* T(const Ref<GameObject>& o) { return o ? &o->transform() : nullptr; }

void Mount(GameObject* visual, const Ref<GameObject>& holder) {
    if (!visual || !holder) return;
    visual->transform().SetParent(&holder->transform(), false);
    visual->transform().localPosition = Vec3::zero;
    visual->transform().localRotation = Quat::identity;
}

}  // namespace

void SplineVehicle::SetVehicle(GameObject* _CarBody, GameObject* _TyrePack,
                               GameObject* _frontLeftWheelTransform, GameObject* _frontRightWheelTransform,
                               GameObject* _rearLeftWheelTransform, GameObject* _rearRightWheelTransform) {
    auto wheel = [](GameObject* o) -> Transform* { return o ? &o->transform() : nullptr; };
    frontLeftWheelTransform = wheel(_frontLeftWheelTransform);
    frontRightWheelTransform = wheel(_frontRightWheelTransform);
    rearLeftWheelTransform = wheel(_rearLeftWheelTransform);
    rearRightWheelTransform = wheel(_rearRightWheelTransform);
    Mount(_TyrePack, TyrePack);
    Mount(_CarBody, CarBody);
    CarBodyVisual = _CarBody;
}

void SplineVehicle::InitializeVehicle() {
    if (!baseRecorded_) {
        baseRecorded_ = true;
        baseTopSpeed_ = TopSpeed;
        baseNosUpgradeToTopSpeed_ = NosUpgradeToTopSpeed;
        baseHP_ = HP;
        baseNosCount_ = NosCount;
    }
    if (rearLeftWheelTransform) rearLeftWheelTransformStart = rearLeftWheelTransform->localPosition;
    if (rearRightWheelTransform) rearRightWheelTransformStart = rearRightWheelTransform->localPosition;
    TopSpeed = baseTopSpeed_ / 10.0f;
    HP = baseHP_;
    NosCount = baseNosCount_;
    acceleration = AccelerationOf(HP, Weight);
    NosUpgradeToTopSpeed = baseNosUpgradeToTopSpeed_ / 10.0f;
    if (NosButton && !nosListenerAdded_) {
        nosListenerAdded_ = true;
        NosButton->onClick.AddListener(*this, [this] { ActivateNos(); });
    }
    currentSteerSpeed = SteeringSpeed;
    currentAcceleration = acceleration;
    if (NosButton) NosButton->interactable = false;
    if (NosCountText) NosCountText->text = "x" + std::to_string(NosCount);
}

void SplineVehicle::Update() {
    const float dt = Time::deltaTime;
    const DriftParts parts{T(DriftPivot), T(CarBody), frontLeftWheelTransform, frontRightWheelTransform,
                           driftSmokeHandler};
    if (IsStarted && splineFollower) {
        SplineFollower& follower = *splineFollower;
        Speed = std::max(0.0f, follower.followSpeed * 10.0f);
        if (speedText) speedText->text = std::to_string(static_cast<int>(Speed)) + " KM/H";
        if (follower.followSpeed <= TopSpeed)
            follower.followSpeed += acceleration * dt;
        else
            follower.followSpeed = TopSpeed;

        if (!isNosActivated) {
            const LaunchPhase phase = LaunchPhaseFor(Speed, currentSteerSpeed);
            SteeringSpeed = phase.steeringGain;
            acceleration = currentAcceleration * phase.accelerationFactor;
            if (phase.dust) {
                if (TakeOffDust && !TakeOffDust->isPlaying()) {
                    TakeOffDust->Play();
                    if (DriftPivot) LaunchWobble(DriftPivot->transform(), RandomDriftAmount);
                }
                if (NosButton) NosButton->interactable = false;
            } else {
                if (TakeOffDust) TakeOffDust->Stop();
                if (NosButton) NosButton->interactable = NosCount > 0;
            }
        } else {
            SteeringSpeed = currentSteerSpeed;
        }

        horizontalInput = Input::GetAxis("Mouse X");
        follower.motionOffset.x = Mathf::Clamp(follower.motionOffset.x, -3.0f, 3.0f);
        SpinRearWheels(rearLeftWheelTransform.Get(), rearRightWheelTransform.Get(), dt);
        if (!IsCarCrashed) {
            if (Input::GetMouseButton(0)) {
                steeringMovement += horizontalInput * dt * SteeringSpeed;
                follower.motionOffset.x += steeringMovement;
                DriftEffect(dt);
            } else {
                steeringMovement = 0.0f;
                ResetDrift(parts, dt);
                EaseToward(transform(), Quat::identity, follower.followSpeed * dt);
            }
        }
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
        }
    }
}

void SplineVehicle::DriftEffect(float dt) {
    const float m = steeringMovement;
    const DriftParts parts{T(DriftPivot), T(CarBody), frontLeftWheelTransform, frontRightWheelTransform,
                           driftSmokeHandler};
    if (std::fabs(m) <= 0.02f) {
        if (driftSmokeHandler) driftSmokeHandler->DeactivateDriftSmoke();
        if (DriftPivot) {
            if (std::fabs(m) <= 0.005f)
                EaseToward(DriftPivot->transform(), Quat::identity, 2.0f * dt);
            else
                EaseToward(DriftPivot->transform(), Yaw(m * 1500.0f), 4.0f * dt);
        }
        ResetDrift(parts, dt);
        return;
    }
    if (Speed < 80.0f) return;
    if (driftSmokeHandler) driftSmokeHandler->ActivateDriftSmoke();
    const bool right = m > 0.0f;
    TurnFrontWheels(parts, right ? 40.0f : -40.0f, 10.0f * dt);
    if (CarBody) EaseToward(CarBody->transform(), Roll(right ? -7.0f : 7.0f), 4.0f * dt);
    if (DriftPivot) EaseToward(DriftPivot->transform(), Yaw(right ? -10.0f : 10.0f), 4.0f * dt);
}

void SplineVehicle::ActivateNos() {
    if (isNosActivated || NosCount <= 0) return;
    if (NosButton) NosButton->interactable = false;
    HP += static_cast<float>(NosUpgradeToHP);
    isNosActivated = true;
    NosCount -= 1;
    acceleration = AccelerationOf(HP, Weight);
    TopSpeed += NosUpgradeToTopSpeed;
    if (NosCountText) NosCountText->text = "x" + std::to_string(NosCount);
    StartCoroutine(NosEnd());
    if (NosParticle) NosParticle->Play();
    if (NosTrails) Tween::ScaleZ(NosTrails->transform(), 1.0f, 1.0f).SetEase(Ease::OutCubic);
}

Routine SplineVehicle::NosEnd() {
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
    if (NosButton) NosButton->interactable = NosCount > 0;
}

void SplineVehicle::OnCarTrigger(Collider& other) {
    if (other.CompareTag(StreetTags::Finish)) CompleteRace();
    if (other.CompareTag(StreetTags::AIPlayer) && IsStarted) {
        if (raceManager)
            if (ParticleSystem* hit = raceManager->GetHitParticle()) {
                CollisionParticle = hit;
                hit->transform().SetPosition((transform().position() + other.transform().position()) * 0.5f);
                hit->Play();
            }
        AccidentFunc(other.transform().position());
    }
    if (other.CompareTag(StreetTags::Obstacle)) {
        if (raceManager)
            if (ParticleSystem* hit = raceManager->GetHitParticle()) {
                CollisionParticle = hit;
                hit->transform().SetPosition(DriftPivot ? DriftPivot->transform().position()
                                                        : transform().position());
                hit->Play();
            }
        KnockObstacleAway(other);
        AccidentFunc(other.transform().position());
    }
}

void SplineVehicle::AccidentFunc(const Vector3&) {
    CameraShake();
    IsCarCrashed = true;
    if (CollidersObj) CollidersObj->SetActive(false);
    if (splineFollower) splineFollower->followSpeed = -2.0f;
    SteeringSpeed = 0.0f;
    Speed = 0.0f;
    Invoke("SetCarAgain", 0.25f, [this] {
        IsCarCrashed = false;
        if (CollidersObj) CollidersObj->SetActive(true);
        SteeringSpeed = currentSteerSpeed;
    });
}

void SplineVehicle::CameraShake() {
    if (!raceManager) return;
    RaceManager& race = *raceManager;
    if (race.virtualCamera) race.virtualCamera->follow = nullptr;
    if (race.cameraHolder)
        Tween::ShakePosition(race.cameraHolder->transform(), 0.5f, 0.5f, 10, 90.0f, false, true);
    Invoke("FollowAfterShake", 0.5f, [this] {
        if (raceManager && raceManager->virtualCamera) raceManager->virtualCamera->follow = &transform();
    });
}

void SplineVehicle::CompleteRace() {
    StopDriftAngle = Random::Range(-40.0f, 40.0f);
    if (TakeOffDust) TakeOffDust->Play();
    isStopping = true;
    if (splineFollower) SlowToStop(*splineFollower, [this] { StopEngineEffect(); });
    IsStarted = false;
    if (NosTrails && NosTrails->transform().localScale.z > 0.0f)
        Tween::ScaleZ(NosTrails->transform(), 0.0f, 0.3f);
}

void SplineVehicle::StopEngineEffect() {
    if (splineFollower) splineFollower->SetEnabled(false);
    if (TakeOffDust) TakeOffDust->Stop();
    isStopping = false;
}

void SplineVehicle::ResetVehicle() {
    IsStarted = false;
    if (splineFollower) {
        splineFollower->SetEnabled(true);
        splineFollower->SetPercent(0.006);
        // Waiting at the start: the follower would otherwise run on at the speed it had.
        splineFollower->followSpeed = 0.0f;
        splineFollower->motionOffset = {1.5f, 0.0f};
    }
    IsCarCrashed = false;
    steeringMovement = 0.0f;
    if (CollidersObj) CollidersObj->SetActive(true);
    isNosActivated = false;
    isStopping = false;
    if (TyrePack && TyrePack->transform().childCount() > 0)
        scene().DestroyImmediate(&TyrePack->transform().GetChild(0)->gameObject());
    if (CarBodyVisual) scene().DestroyImmediate(CarBodyVisual.Get());
    transform().localRotation = Quat::identity;
    if (DriftPivot) DriftPivot->transform().localRotation = Quat::identity;
    if (frontLeftWheelTransform) frontLeftWheelTransform->localRotation = Quat::identity;
    if (frontRightWheelTransform) frontRightWheelTransform->localRotation = Quat::identity;
    if (CarBody) CarBody->transform().localRotation = Quat::identity;
}

}  // namespace game
