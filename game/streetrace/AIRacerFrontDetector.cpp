/*
 * Hands the follower of whatever lies ahead to the racer's SetRunSide, with separate latches for
 * obstacles and the player so that a second contact does not restart a dodge. Leaving the trigger
 * clears tryToRun at once, while the latch and CanRoam wait for the delayed call.
 */
#include "game/streetrace/AIRacerFrontDetector.h"

#include "engine/core/Random.h"
#include "game/streetrace/SplineVehicleAI.h"
#include "game/streetrace/StreetTags.h"

namespace game {
using namespace engine;

void AIRacerFrontDetector::OnTriggerEnter(Collider& other) {
    if (!vehicleAI) return;
    if (other.CompareTag(StreetTags::Player) && !setRunSidePlayer) {
        vehicleAI->SetRunSide(vehicleAI->playerSplineFollower.Get());
        setRunSidePlayer = true;
    }
    if (other.CompareTag(StreetTags::Obstacle)) {
        // The upper end is left out, so the draw is 0 to 4 and a 0 means no dodge.
        const bool dodge = Random::Range(0, 5) != 0;
        if (dodge && !setRunSide) {
            vehicleAI->SetRunSide(other.GetComponent<SplineFollower>());
            setRunSide = true;
        }
    }
}

void AIRacerFrontDetector::OnTriggerExit(Collider& other) {
    if (!vehicleAI) return;
    if (other.CompareTag(StreetTags::Obstacle)) {
        vehicleAI->tryToRun = false;
        Invoke("ReArmObstacleDodge", 2.0f, [this] {
            setRunSide = false;
            // The racer may be gone when the delay ends, so the reference is tested again.
            if (vehicleAI) vehicleAI->CanRoam = true;
        });
    }
    if (other.CompareTag(StreetTags::Player)) {
        vehicleAI->tryToRun = false;
        Invoke("ReArmPlayerDodge", 2.0f, [this] {
            setRunSidePlayer = false;
            if (vehicleAI) vehicleAI->CanRoam = true;
        });
    }
}

}  // namespace game
