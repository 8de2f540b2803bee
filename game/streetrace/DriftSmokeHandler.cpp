/*
 * Gives each new drift the next system of the pool, and uses IsSmokeActivated to let callers
 * repeat a request on every frame.
 */
#include "game/streetrace/DriftSmokeHandler.h"

#include "engine/core/Log.h"

namespace game {

void DriftSmokeHandler::ActivateDriftSmoke() {
    if (IsSmokeActivated) return;
    if (SmokePool.empty()) {
        if (!emptyPoolLogged_) engine::Debug::Log("NO SMOKE IN POOL");
        emptyPoolLogged_ = true;
        return;
    }
    IsSmokeActivated = true;
    activeSmoke = SmokePool[static_cast<size_t>(smokeCounter)];
    if (activeSmoke) activeSmoke->Play();
    // Three systems give 0, 1, 2, 0; an empty pool has already returned, so the divisor is never
    // zero.
    smokeCounter = (smokeCounter + 1) % static_cast<int>(SmokePool.size());
}

void DriftSmokeHandler::DeactivateDriftSmoke() {
    if (!IsSmokeActivated) return;
    if (activeSmoke) activeSmoke->Stop();
    IsSmokeActivated = false;
}

}  // namespace game
