#pragma once
// What the drag race's two cars share: the figures and fields that mean the same in both, the
// launch pitch and take-off, the wheels, the nitro burn and its wind-down, and the coast to a
// stop after the line. DragRaceVehicle (the player's) and DragRaceVehicleAI (the opponent) add
// their own shifting, nitro decisions and speed sums on top.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/CarProperties.h"

namespace game {

class DragRaceManager;

class DragRaceCar : public engine::Component {
public:
    engine::Ref<game::DragRaceManager> DragRaceManager;
    std::string carTier = "B";
    // The race copy of the car's figures; the garage's record is never changed.
    CarProperties carProperties;
    engine::Ref<engine::SplineFollower> splineFollower;
    // Display units, shown with "/mph"; the follow speed is a third of it.
    float speed = 0.0f;
    int gearCount = 6;
    // Counts from 1 once the race has launched.
    int currentGear = 0;
    bool IsStarted = false;
    bool IsDragStarted = false;
    bool CanShiftGear = false;
    // The acceleration of the current gear, to which carProperties.Acceleration returns.
    float accelerationHolder = 0.0f;
    engine::Ref<engine::GameObject> CarBody;
    engine::Ref<engine::Transform> frontRightWheelTransform;
    engine::Ref<engine::Transform> rearRightWheelTransform;
    engine::Ref<engine::GameObject> NosTrails;
    bool isNosActivated = false;
    int NosCount = 0;
    // Seconds one nitro burns.
    float NosTime = 3.0f;
    // Top speed added while a burn lasts; it drains at its own size per second afterwards.
    float NosUpgradeToTopSpeed = 20.0f;
    engine::Ref<engine::ParticleSystem> dustParticle;

    // Share of the race covered, 1 at the finish.
    float GetParcourPosition() const;
    void StopEngineEffect();
    // A burn has ended and its top-speed bonus is draining: no new burn starts meanwhile.
    bool IsNosWindingDown() const { return nosWindingDown_; }
    // No burn running or draining, and a bottle left.
    bool CanStartNosBurn() const { return !isNosActivated && !nosWindingDown_ && NosCount > 0; }

protected:
    // The body pitches back and returns as the car launches.
    void PitchAtLaunch();
    // 1.5 s after the launch: the dust stops and the launch grip (Handling) fades to 0 in 2 s.
    void SettleAfterLaunch();
    // The wheels spin up with the gear's acceleration, to 500 degrees per frame.
    void TurnWheels();
    // After the line: not racing, trails off, dust, and the follow speed halved then eased to 0
    // over 2 s, which stops the dust.
    void CoastToStop();

    // Fires a burn (the caller asks CanStartNosBurn first): one bottle, the top-speed bonus and
    // accelerationBonus now; the wind-down starts when the burn ends.
    void StartNosBurn(float accelerationBonus);
    // Counts the burn; true in the frame it ends.
    bool TickNosBurn(float dt);
    // As the drain begins, after each of its steps, and once the bonus has gone (the
    // acceleration back at accelerationHolder).
    virtual void OnNosBurnEnded() {}
    virtual void OnNosDraining() {}
    virtual void OnNosSpent() {}

private:
    engine::Routine NosWindDown();

    float NosTimeCounter = 0.0f;
    // Degrees per frame.
    float wheelsTurningSpeed = 0.0f;
    bool nosWindingDown_ = false;
};

}  // namespace game
