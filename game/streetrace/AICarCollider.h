#pragma once
// The racer's own trigger collider: an obstacle car is knocked away and the racer crashes; the
// finish line stops it. Contacts with the player's car are the player's to handle.
//
// Scene: vehicleAI.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

class SplineVehicleAI;

class AICarCollider : public engine::Component {
public:
    engine::Ref<SplineVehicleAI> vehicleAI;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
