/*
 * Turns the player's entry and exit into StopRoam and CanRoam on the racer, but leaves both alone
 * while tryToRun is set, so a dodge in progress is not disturbed.
 */
#include "game/streetrace/AIRacerDetector.h"

#include "game/streetrace/SplineVehicleAI.h"
#include "game/streetrace/StreetTags.h"

namespace game {

void AIRacerDetector::OnTriggerEnter(engine::Collider& other) {
    if (vehicleAI && other.CompareTag(StreetTags::Player) && !vehicleAI->tryToRun) vehicleAI->StopRoam();
}

void AIRacerDetector::OnTriggerExit(engine::Collider& other) {
    if (vehicleAI && other.CompareTag(StreetTags::Player) && !vehicleAI->tryToRun) vehicleAI->CanRoam = true;
}

}  // namespace game
