/*
 * Sorts the racer's trigger contacts by tag: an obstacle is knocked away first and its position
 * then goes to AccidentFunc, while the finish tag ends the racer's run.
 */
#include "game/streetrace/AICarCollider.h"

#include "game/streetrace/SplineVehicleAI.h"
#include "game/streetrace/StreetTags.h"
#include "game/streetrace/VehicleMotion.h"

namespace game {

void AICarCollider::OnTriggerEnter(engine::Collider& other) {
    if (!vehicleAI) return;
    if (other.CompareTag(StreetTags::Obstacle)) {
        KnockObstacleAway(other);
        vehicleAI->AccidentFunc(other.transform().position());
    }
    if (other.CompareTag(StreetTags::Finish)) vehicleAI->CompleteRace();
}

}  // namespace game
