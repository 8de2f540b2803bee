#pragma once
// The player's car of the street race: it accelerates in three launch phases, steers while the
// pointer is held, drifts at speed, fires nitro from its button, crashes into obstacles and the
// racer (shaking the camera), and skids to a stop at the finish.
//
// Scene: splineFollower, raceManager, DriftPivot, CarBody, TyrePack, CollidersObj (the trigger
// colliders, each with a SplineVehicleCollider), driftSmokeHandler, TakeOffDust, speedText,
// NosParticle, NosTrails, NosButton, NosCountText and the figures (RacingCar). The wheels and
// the body visual come from SetVehicle.
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/streetrace/RacingCar.h"

namespace game {

class RaceManager;

class SplineVehicle : public RacingCar {
public:
    engine::Ref<RaceManager> raceManager;
    // The mounted body model.
    engine::Ref<engine::GameObject> CarBodyVisual;
    // Holder of the tyre pack model.
    engine::Ref<engine::GameObject> TyrePack;
    // Speed read-out: the whole displayed speed and " KM/H".
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Button> NosButton;
    // The tint of NITRO while it cannot be fired.
    static constexpr engine::Color kNosDark{0.42f, 0.44f, 0.50f, 1.0f};
    // Charges left, as "x" and the count.
    engine::Ref<engine::Text> NosCountText;
    // The hit particle of the last crash.
    engine::Ref<engine::ParticleSystem> CollisionParticle;

    // Mounts the visuals: the body under CarBody, the tyre pack under TyrePack.
    void SetVehicle(engine::GameObject* carBody, engine::GameObject* tyrePack,
                    engine::GameObject* _frontLeftWheelTransform,
                    engine::GameObject* _frontRightWheelTransform,
                    engine::GameObject* _rearLeftWheelTransform,
                    engine::GameObject* _rearRightWheelTransform);
    // The working figures (RacingCar) and the nitro button, whose listener is added once.
    void InitializeVehicle();
    // The lane stays within this many metres of the centre line, on the road (9 m wide).
    static constexpr float kLaneLimit = 3.0f;

    // The nitro button's listener: nothing while burning, while the last burn's bonus winds
    // down, or without charges.
    void ActivateNos();
    // crashPos is not read.
    void AccidentFunc(const engine::Vector3& crashPos);
    // Back at the start in the lane right of the centre, the mounted visuals destroyed.
    void ResetVehicle();
    // A contact of one of the car's trigger colliders (from SplineVehicleCollider).
    void OnCarTrigger(engine::Collider& other);

    void Update() override;

protected:
    void OnNosSpent() override;

private:
    // NITRO pressable or not, and drawn so.
    void ShowNosReady(bool ready);

    void LaunchPhases();
    void ShowSpeed(float speed);
    void DriftEffect(float dt);
    void CameraShake();
    void ShowHit(const engine::Vector3& at);

    bool nosListenerAdded_ = false;
};

}  // namespace game
