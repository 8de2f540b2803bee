#pragma once
// The racer's look-ahead trigger: it rides the road ahead of the racer in its lane (the racer
// copies its offset and speed to it). An obstacle ahead starts a dodge four times in five, the
// player's car every time; each kind re-arms 2 s after it has left the trigger.
//
// Scene: splineFollower (its own follower on the road); vehicleAI is given by the race start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"

namespace game {

class SplineVehicleAI;

class AIRacerFrontDetector : public engine::Component {
public:
    engine::Ref<SplineVehicleAI> vehicleAI;
    engine::Ref<engine::SplineFollower> splineFollower;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // A dodge for an obstacle, or for the player, was triggered and has not been re-armed.
    bool setRunSide = false;
    bool setRunSidePlayer = false;
};

}  // namespace game
