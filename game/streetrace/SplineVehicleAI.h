#pragma once
// The computer racer of the street race: the player car's speed model, launch phases, nitro,
// crash and finish, but it steers itself. It wanders between lane positions at random moments
// (drifting when a wander crosses the road at speed), dodges sideways when the look-ahead
// trigger meets an obstacle or the player, holds its line while the player is close, and
// fires nitro on a random schedule.
//
// Scene: splineFollower, playerSplineFollower, DriftPivot, CarBody, the four wheels,
// driftSmokeHandler, TakeOffDust, CollidersObj, NosParticle, NosTrails and the tuning figures
// (Weight above 0). frontDetectorFollower is given by the race start.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenHandle.h"
#include "game/streetrace/DriftSmokeHandler.h"
#include "game/streetrace/WheelTrailHandler.h"

namespace game {

class SplineVehicleAI : public engine::Component {
public:
    // Fields shared with SplineVehicle mean the same there.
    engine::Ref<engine::SplineFollower> splineFollower;
    float SteeringSpeed = 30.0f;
    float horizontalInput = 0.0f;
    float steeringMovement = 0.0f;
    engine::Ref<engine::GameObject> DriftPivot;
    engine::Ref<engine::GameObject> CarBody;
    engine::Ref<engine::Transform> frontLeftWheelTransform;
    engine::Ref<engine::Transform> frontRightWheelTransform;
    engine::Ref<engine::Transform> rearLeftWheelTransform;
    engine::Ref<engine::Transform> rearRightWheelTransform;
    engine::Vector3 rearLeftWheelTransformStart{0, 0, 0};
    engine::Vector3 rearRightWheelTransformStart{0, 0, 0};
    float maxSteerAngle = 40.0f;
    float currentSteerSpeed = 0.0f;
    engine::Ref<game::WheelTrailHandler> WheelTrailHandler;
    bool IsStarted = false;
    engine::Ref<DriftSmokeHandler> driftSmokeHandler;
    engine::Ref<engine::ParticleSystem> TakeOffDust;
    engine::Ref<engine::GameObject> CollidersObj;
    bool IsCarCrashed = false;
    float RandomDriftAmount = 0.0f;
    float Weight = 0.0f;
    float HP = 0.0f;
    float acceleration = 0.0f;
    float currentAcceleration = 0.0f;
    float TopSpeed = 0.0f;
    float Speed = 0.0f;
    engine::Ref<engine::ParticleSystem> NosParticle;
    engine::Ref<engine::GameObject> NosTrails;
    bool isNosActivated = false;
    int NosCount = 0;
    float NosTime = 0.0f;
    float NosTimeCounter = 0.0f;
    float NosUpgradeToTopSpeed = 0.0f;
    int NosUpgradeToHP = 0;
    bool isStopping = false;
    float StopDriftAngle = 0.0f;

    engine::Ref<engine::SplineFollower> playerSplineFollower;
    // Nitro decisions allowed now (off while a wander runs).
    bool CanUseNos = false;
    // Seconds between nitro decisions.
    float NosDecisionFrequence = 10.0f;
    float NosFreqDecisionTimer = 0.0f;
    bool IsNosDecided = false;
    // The current wander; kept after it completes.
    engine::TweenHandle myTween;
    // Seconds between wanders.
    float RoamFrequence = 4.0f;
    float RoamFreqTimer = 0.0f;
    bool isRoaming = false;
    bool isDrifting = false;
    bool isRoamPosSet = false;
    // Wander target: a sideways offset in [-2.7, 2.7].
    float roamPos = 0.0f;
    bool driftRight = false;
    bool CanRoam = false;
    bool tryToRun = false;
    // Dodge towards positive offset.
    bool isTryingRight = false;
    // Cleared by a reset; not otherwise used.
    bool setRunSide = false;
    engine::Ref<engine::SplineFollower> frontDetectorFollower;

    // Working figures from the figures first initialised with, as the player's car does.
    void InitializeVehicle();
    // Dodge away from the other follower's lane (to the right when level with it).
    void SetRunSide(engine::SplineFollower* obsSplineFollower);
    void StopRoam();
    void RunSides();
    // crashPos is not read.
    void AccidentFunc(const engine::Vector3& crashPos);
    void CompleteRace();
    void StopEngineEffect();
    void ActivateNos();
    void ResetVehicle();

    void Update() override;

private:
    void LaunchPhases();
    void FreeRoam();
    void RotationEffect(bool right);
    void HitNos();
    void ClearRoamMarks();
    engine::Routine NosEnd();

    bool baseRecorded_ = false;
    float baseTopSpeed_ = 0.0f;
    float baseNosUpgradeToTopSpeed_ = 0.0f;
    float baseHP_ = 0.0f;
    int baseNosCount_ = 0;
};

}  // namespace game
