/*
 * Picks a random car the player does not own from the configured list, rings the phone sound and
 * passes the car's sprite to the offer panel.
 */
#include "game/progression/CarOfferManager.h"

#include "engine/core/Random.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/progression/GarageManager.h"

namespace game {

void CarOfferManager::OfferRandomCar() {
    GameManager& game = *GameManager::Instance;
    const std::vector<int> available = game.garageManager->GetAvailableOfferings(availableCarOfferingIndexes);
    if (available.empty()) return;
    // Range excludes its upper bound, so the index stays inside the list, which the check above
    // keeps from being empty.
    offeringID = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
    Feedback().PlaySound(GeneralAudioTypes::PhoneRingSound);
    if (IUIManager* ui = game.uiManager.As<IUIManager>())
        ui->ShowCarOffer(game.garageManager->GetCarSpriteByIndex(offeringID));
}

}  // namespace game
