#include "game/streetrace/WheelTrailHandler.h"

#include "engine/core/Log.h"

namespace game {

void WheelTrailHandler::ActivateTrail() {
    if (IsTrailActivated) return;
    if (TrailPool.empty()) {
        if (!emptyPoolLogged_) engine::Debug::Log("NO TRAIL IN POOL");
        emptyPoolLogged_ = true;
        return;
    }
    IsTrailActivated = true;
    activeTrail = TrailPool[static_cast<size_t>(trailCounter)];
    if (activeTrail) {
        activeTrail->gameObject().SetActive(true);
        // Still active when taken again within its 2 s: enabling alone would not restart it.
        activeTrail->StartFollowing();
    }
    trailCounter = (trailCounter + 1) % static_cast<int>(TrailPool.size());
}

void WheelTrailHandler::DeactivateTrail() {
    if (!IsTrailActivated) return;
    if (activeTrail) activeTrail->DeactivateTrailObj();
    IsTrailActivated = false;
}

}  // namespace game
