#pragma once
// One trigger collider of the player's street car: the engine reports contacts to the
// collider's own object, and the car sits above it, so this hands them on.
//
// Scene: splineVehicle.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

class SplineVehicle;

class SplineVehicleCollider : public engine::Component {
public:
    engine::Ref<SplineVehicle> splineVehicle;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
