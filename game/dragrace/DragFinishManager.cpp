/*
 * Passes a car's contact with the trigger to the race manager, the result first and then that
 * car's finish. The player's finish brings this trigger's transform along as the camera target, in
 * place of the manager's own finish transform.
 */
#include "game/dragrace/DragFinishManager.h"

#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/dragrace/DragRaceManager.h"

namespace game {

void DragFinishManager::OnTriggerEnter(engine::Collider& other) {
    const bool player = other.gameObject().CompareTag(Tags::Player);
    const bool opponent = other.gameObject().CompareTag(Tags::AIPlayer);
    if (!raceManager) return;
    if (!WinnerSet && (player || opponent)) {
        PlayerWon = player;
        OpponentWon = opponent;
        raceManager->ReportResult(player);
    }
    WinnerSet = true;
    if (player) {
        lookAtCar = true;
        raceManager->HandlePlayerFinish(&transform());
    }
    if (opponent) raceManager->HandleOpponentFinish();
}

}  // namespace game
