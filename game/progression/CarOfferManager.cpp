#include "game/progression/CarOfferManager.h"

#include "engine/core/Random.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/progression/GarageManager.h"
#include "game/ui/UIManager.h"

namespace game {

void CarOfferManager::OfferRandomCar() {
    GameManager& game = *GameManager::Instance;
    const std::vector<int> available = game.garageManager->GetAvailableOfferings(availableCarOfferingIndexes);
    if (available.empty()) return;
    offeringID = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
    Feedback().PlaySound(GeneralAudioTypes::PhoneRingSound);
    if (game.uiManager->CarOfferImage)
        game.uiManager->CarOfferImage->sprite = game.garageManager->GetCarSpriteByIndex(offeringID);
    if (game.uiManager->CarOfferPanel) game.uiManager->CarOfferPanel->SetActive(true);
}

}  // namespace game
