#pragma once
// A zone around the racer: while the player's car is inside, the racer holds its line.
//
// Scene: vehicleAI.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

class SplineVehicleAI;

class AIRacerDetector : public engine::Component {
public:
    engine::Ref<SplineVehicleAI> vehicleAI;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
