#pragma once
// The player's car of the street race: it rides the road through its spline follower (follow
// speed = speed, sideways offset = lane), accelerates in three launch phases, steers while the
// pointer is held, drifts at speed, fires nitro, crashes into obstacles and the racer, and skids
// to a stop at the finish.
//
// Scene: splineFollower, raceManager, DriftPivot, CarBody, TyrePack, CollidersObj (the trigger
// colliders, each with a SplineVehicleCollider), driftSmokeHandler, TakeOffDust, speedText,
// NosParticle, NosTrails, NosButton, NosCountText and the tuning figures (Weight above 0, HP,
// TopSpeed and NosUpgradeToTopSpeed in displayed units, NosUpgradeToHP, NosCount, NosTime).
// The wheels and the body visual come from SetVehicle.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/streetrace/DriftSmokeHandler.h"
#include "game/streetrace/WheelTrailHandler.h"

namespace game {

class RaceManager;

class SplineVehicle : public engine::Component {
public:
    engine::Ref<engine::SplineFollower> splineFollower;
    engine::Ref<RaceManager> raceManager;
    // Steering gain in effect now; the launch phases and crashes change it.
    float SteeringSpeed = 30.0f;
    // "Mouse X" this frame.
    float horizontalInput = 0.0f;
    // Sideways metres per frame, built up while steering.
    float steeringMovement = 0.0f;
    engine::Ref<engine::GameObject> DriftPivot;
    engine::Ref<engine::GameObject> CarBody;
    engine::Ref<engine::GameObject> CarBodyVisual;
    engine::Ref<engine::Transform> frontLeftWheelTransform;
    engine::Ref<engine::Transform> frontRightWheelTransform;
    engine::Ref<engine::Transform> rearLeftWheelTransform;
    engine::Ref<engine::Transform> rearRightWheelTransform;
    engine::Vector3 rearLeftWheelTransformStart{0, 0, 0};
    engine::Vector3 rearRightWheelTransformStart{0, 0, 0};
    // Declared only: the drift's wheel angle is 40 degrees.
    float maxSteerAngle = 40.0f;
    // The full steering gain, taken from SteeringSpeed when initialised.
    float currentSteerSpeed = 0.0f;
    // Not driven by this car.
    engine::Ref<game::WheelTrailHandler> WheelTrailHandler;
    bool IsStarted = false;
    engine::Ref<DriftSmokeHandler> driftSmokeHandler;
    engine::Ref<engine::ParticleSystem> TakeOffDust;
    engine::Ref<engine::GameObject> CollidersObj;
    bool IsCarCrashed = false;
    float RandomDriftAmount = 0.0f;
    engine::Ref<engine::GameObject> TyrePack;
    float Weight = 0.0f;
    float HP = 0.0f;
    float acceleration = 0.0f;
    float currentAcceleration = 0.0f;
    // Follow-speed units (metres per second) once initialised; the scene gives displayed units.
    float TopSpeed = 0.0f;
    // Displayed speed: follow speed x 10, not below 0.
    float Speed = 0.0f;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::ParticleSystem> NosParticle;
    engine::Ref<engine::GameObject> NosTrails;
    bool isNosActivated = false;
    int NosCount = 0;
    float NosTime = 0.0f;
    float NosTimeCounter = 0.0f;
    float NosUpgradeToTopSpeed = 0.0f;
    int NosUpgradeToHP = 0;
    engine::Ref<engine::Button> NosButton;
    engine::Ref<engine::Text> NosCountText;
    bool isStopping = false;
    float StopDriftAngle = 0.0f;
    engine::Ref<engine::ParticleSystem> CollisionParticle;

    // Mounts the visuals: the body under CarBody, the tyre pack under TyrePack.
    void SetVehicle(engine::GameObject* _CarBody, engine::GameObject* _TyrePack,
                    engine::GameObject* _frontLeftWheelTransform,
                    engine::GameObject* _frontRightWheelTransform,
                    engine::GameObject* _rearLeftWheelTransform,
                    engine::GameObject* _rearRightWheelTransform);
    // Working figures from the figures the car was first initialised with, so a second race
    // starts like the first; the nitro button's listener is added once.
    void InitializeVehicle();
    void ActivateNos();
    // crashPos is not read.
    void AccidentFunc(const engine::Vector3& crashPos);
    void CompleteRace();
    void StopEngineEffect();
    void ResetVehicle();
    // A contact of one of the car's trigger colliders (from SplineVehicleCollider).
    void OnCarTrigger(engine::Collider& other);

    void Update() override;

private:
    void DriftEffect(float dt);
    void CameraShake();
    engine::Routine NosEnd();

    bool baseRecorded_ = false;
    float baseTopSpeed_ = 0.0f;
    float baseNosUpgradeToTopSpeed_ = 0.0f;
    float baseHP_ = 0.0f;
    int baseNosCount_ = 0;
    bool nosListenerAdded_ = false;
};

}  // namespace game
