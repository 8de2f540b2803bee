#pragma once
// What the street race's two cars share: the fields that mean the same in both, the speed
// model, the nitro burn, the crash, the finish stop and the reset pose. SplineVehicle (the
// player's) and SplineVehicleAI (the racer) add their own steering on top.
//
// The scene gives TopSpeed and NosUpgradeToTopSpeed in displayed units (KM/H); the first
// initialisation keeps them, with HP, NosCount and SteeringSpeed, as the car's figures, and every
// initialisation derives the working values from those, so a second race starts like the first.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "game/streetrace/DriftSmokeHandler.h"
#include "game/streetrace/VehicleMotion.h"
#include "game/streetrace/WheelTrailHandler.h"

namespace game {

class RacingCar : public engine::Component {
public:
    // Moves the car along the road: its follow speed is the car's speed in metres per second, its
    // sideways offset the lane.
    engine::Ref<engine::SplineFollower> splineFollower;
    // Steering gain in effect now; the launch phases and crashes change it.
    float SteeringSpeed = 30.0f;
    float horizontalInput = 0.0f;
    // Sideways metres per frame, built up while steering.
    float steeringMovement = 0.0f;
    // Yaws for drifts and skids.
    engine::Ref<engine::GameObject> DriftPivot;
    // Holder of the body visual: rolls in drifts, pitches when stopping.
    engine::Ref<engine::GameObject> CarBody;
    engine::Ref<engine::Transform> frontLeftWheelTransform;
    engine::Ref<engine::Transform> frontRightWheelTransform;
    engine::Ref<engine::Transform> rearLeftWheelTransform;
    engine::Ref<engine::Transform> rearRightWheelTransform;
    // Recorded at initialisation only.
    engine::Vector3 rearLeftWheelTransformStart{0, 0, 0};
    engine::Vector3 rearRightWheelTransformStart{0, 0, 0};
    // Declared only: the drift's wheel angle is 40 degrees.
    float maxSteerAngle = 40.0f;
    // The full steering gain.
    float currentSteerSpeed = 0.0f;
    // Not driven by either car.
    engine::Ref<game::WheelTrailHandler> WheelTrailHandler;
    bool IsStarted = false;
    engine::Ref<DriftSmokeHandler> driftSmokeHandler;
    engine::Ref<engine::ParticleSystem> TakeOffDust;
    // The car's trigger colliders; off while crashed.
    engine::Ref<engine::GameObject> CollidersObj;
    // True for 0.25 s after a crash.
    bool IsCarCrashed = false;
    // Yaw of the launch wobble.
    float RandomDriftAmount = 0.0f;
    // Above 0: acceleration is HP x 10 / Weight.
    float Weight = 0.0f;
    float HP = 0.0f;
    float acceleration = 0.0f;
    float currentAcceleration = 0.0f;
    // Metres per second once initialised.
    float TopSpeed = 0.0f;
    // Displayed speed: follow speed x 10, not below 0; kept while racing.
    float Speed = 0.0f;
    engine::Ref<engine::ParticleSystem> NosParticle;
    // Nitro light trails, shown by scaling along Z.
    engine::Ref<engine::GameObject> NosTrails;
    bool isNosActivated = false;
    int NosCount = 0;
    // Burn time of one charge, seconds.
    float NosTime = 0.0f;
    float NosTimeCounter = 0.0f;
    float NosUpgradeToTopSpeed = 0.0f;
    int NosUpgradeToHP = 0;
    bool isStopping = false;
    // Yaw of the final skid, degrees.
    float StopDriftAngle = 0.0f;

    // The finish stop: a random skid angle, dust, the speed eased to 0 over 2 s (OutSine), then
    // StopEngineEffect; not started from now on.
    void CompleteRace();
    // End of the finish stop: the follower off, the dust stopped.
    void StopEngineEffect();

protected:
    // The working figures from the car's figures, the rear wheels' positions recorded.
    void InitializeFigures();
    // Speed from the follow speed, then the follow speed raised toward TopSpeed.
    void StepSpeed(float dt);
    // Before the start and after the finish: the body eased level, or pitched with the skid
    // while stopping.
    void EaseWhileWaiting(float dt);
    // Steering gain and acceleration of the launch phase for Speed; in the first phase the
    // dust starts, with the launch wobble, unless it plays already. Not while nitro burns.
    LaunchPhase ApplyLaunchPhase();
    // Counts the burn; true in the frame it ends.
    bool TickNosBurn(float dt);
    // The shared part of firing nitro (the caller checks burning and charges).
    void StartNos();
    // Called when the nitro bonus has fully gone.
    virtual void OnNosSpent() {}
    // A burn has ended and its top-speed bonus is draining. A second burn waits for it: each
    // drain ends on the top speed its burn started from, so an overlapping one would take the
    // second bonus away as well and leave the car slower than before.
    bool IsNosWindingDown() const { return nosWindingDown_; }
    // The shared part of a crash, and what SetCarAgain restores after 0.25 s.
    void StartCrash();
    void EndCrash();
    // Back at the start, waiting, in the given lane.
    void ResetToStart(float lane);
    DriftParts Parts() const;

private:
    engine::Routine NosEnd();

    bool nosWindingDown_ = false;
    bool figuresRecorded_ = false;
    float baseTopSpeed_ = 0.0f;
    float baseNosUpgradeToTopSpeed_ = 0.0f;
    float baseHP_ = 0.0f;
    int baseNosCount_ = 0;
    float baseSteeringSpeed_ = 0.0f;
};

}  // namespace game
