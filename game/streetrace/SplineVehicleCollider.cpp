/*
 * Passes each trigger contact on to the car, and drops it when no car is set.
 */
#include "game/streetrace/SplineVehicleCollider.h"

#include "game/streetrace/SplineVehicle.h"

namespace game {

void SplineVehicleCollider::OnTriggerEnter(engine::Collider& other) {
    if (splineVehicle) splineVehicle->OnCarTrigger(other);
}

}  // namespace game
