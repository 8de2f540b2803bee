/*
 * Changes the follow side of the camera when the player's car arrives and leaves lookAt untouched,
 * so the camera keeps aiming at what it already watched.
 */
#include "game/streetrace/FinishManager.h"

#include "game/streetrace/StreetTags.h"

namespace game {

void FinishManager::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(StreetTags::Player) && virtualCamera) {
        virtualCamera->follow = &transform();
        virtualCamera->followOffset = {0.0f, 3.5f, 0.0f};
        virtualCamera->followDamping = {4.0f, 3.0f, 6.0f};
    }
    if (!WinnerSet) WinnerSet = true;
}

}  // namespace game
