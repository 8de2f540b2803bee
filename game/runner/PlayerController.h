#pragma once
// The runner car: drives itself along the level's path once the first touch starts the run,
// moves sideways towards the dragging finger within 2 m of the centre line, yaws its body and
// front wheels with the drag direction, pays power for drifting inside the drift section and
// hands the car over to the drag race at the runner end.
//
// Scene (car template): splineFollower, cameraReference (carrying SmoothFollow), the speeds,
// the four wheels, vehicleBody, avatarHolder, the two smoke particles, carBodyObject,
// tyreObject, tyreSkids.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/ManagerInterfaces.h"
#include "game/runner/TouchInput.h"

namespace engine {
class AudioSource;
}

namespace game {

class SmoothFollow;

class PlayerController : public engine::Component, public IPlayerController {
public:
    // Metres either side of the centre line that the drag steers the car to.
    static constexpr float kSteerLimit = 2.0f;
    engine::Ref<engine::SplineFollower> splineFollower;
    // The follow camera's object.
    engine::Ref<engine::GameObject> cameraReference;
    engine::Ref<SmoothFollow> smoothFollowReference;
    // Metres per second along the path; 0 from the start until the run ramps it up.
    float movementSpeed = 0.0f;
    // Per frame: the share of the gap to the sideways target closed, and its cap in metres.
    float sideMovementSpeed = 0.0f;

private:
    float targetMovementSpeed = 0.0f;

public:
    // Rates per second of the car's yaw, the front wheels' angle and the body's lean.
    float rotateSpeed = 0.0f;
    float wheelRotateSpeed = 0.0f;
    float vehicleBodyRotateSpeed = 0.0f;

private:
    // Sideways delta of the last move event in inches; 0 once the touch ends.
    float _lastHorizontalMovementInput = 0.0f;

public:
    engine::Ref<engine::GameObject> leftFrontWheel;
    engine::Ref<engine::GameObject> rightFrontWheel;
    engine::Ref<engine::GameObject> rightRearWheel;
    engine::Ref<engine::GameObject> leftRearWheel;
    engine::Ref<engine::GameObject> vehicleBody;

private:
    engine::Vector3 targetEuler{0, 0, 0};
    engine::Vector3 targetEulerWheels{0, 0, 0};
    engine::Vector3 targetEulerVehicleBody{0, 0, 0};

public:
    // The part of the car that yaws.
    engine::Ref<engine::GameObject> avatarHolder;
    engine::Ref<engine::ParticleSystem> leftSmokeParticle;
    engine::Ref<engine::ParticleSystem> rightSmokeParticle;

private:
    bool gameStarted = false;

public:
    // Handed to the drag race at the end.
    engine::Ref<engine::GameObject> carBodyObject;
    engine::Ref<engine::GameObject> tyreObject;
    std::vector<engine::Ref<engine::TrailRenderer>> tyreSkids;

private:
    // The car's yaw exceeds 10 degrees.
    bool drifting = false;
    float driftTimeForPrize = 0.2f;
    float driftPrize = 1.0f;
    float currentDriftTime = 0.0f;
    bool inDriftArea = false;
    bool runnerPhaseEnded = false;

public:
    int nitroCollected = 0;

private:
    float targetPitch = 0.8f;
    float currentPitch = 0.0f;
    // Sideways position steered to, and the target from the drag, metres within -2 and 2.
    float m_XPos = 0.0f;
    float m_TargetPosition = 0.0f;
    // Set by the first drag input and never cleared.
    bool m_HasInput = false;
    // -60, 0 or 60 degrees.
    float forwardAngle = 0.0f;

public:
    // Finds the camera, subscribes to the touches and stands still until the first touch.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A drag's sideways delta as a share of the screen width times the input sensitivity.
    void SetDeltaPosition(float normalizedDeltaPosition);
    void OnTouchBegan(const TouchInput& touch);
    void OnTouchMoved(const TouchInput& touch);
    void OnTouchEnded(const TouchInput& touch);

    void MoneyCollected();
    void NitroCollected() { ++nitroCollected; }
    void EnteredDriftArea() { inDriftArea = true; }
    void LeftDriftArea() { inDriftArea = false; }
    // After a gain or a loss of power; both act only while the pitch is below its ceiling.
    void AddEnginePitchOnSuccess() override;
    void RemoveEnginePitchOnSuccess() override;

    // The hand-over: the car stops steering and slides to the end of the path, 1 m to the
    // right, over 2.5 s; then the drag race starts.
    void RunnerPhaseEnded() override;
    void ResetVehicleForDrag();
    void PositioningCompleted();

    // Read-outs for the automation protocol's state answer.
    bool IsGameStarted() const { return gameStarted; }
    bool IsRunnerPhaseEnded() const { return runnerPhaseEnded; }
    bool IsDrifting() const { return drifting; }
    bool IsInDriftArea() const { return inDriftArea; }
    float TargetMovementSpeed() const { return targetMovementSpeed; }
    float TargetPosition() const { return m_TargetPosition; }
    float XPosition() const { return m_XPos; }

private:
    void Move();
    void Rotate();
    void DriftAward();
    void SetSmoke(bool playing);
    void SetSkids(bool emitting);
    static bool PointerOverInterface();
    static engine::AudioSource* EngineAudio();

    engine::ScopedConnection touchBegan_, touchMoved_, touchEnded_;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;

public:
    // IPlayerController
    engine::Ref<PlayerController> PlayerControllerRef() override { return this; }
    engine::SplineFollower* GetSplineFollower() const override { return splineFollower.Get(); }
    engine::GameObject* GetCameraReference() const override { return cameraReference.Get(); }
};

}  // namespace game
