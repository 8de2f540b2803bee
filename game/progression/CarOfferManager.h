#pragma once
// Offers a car that is not yet owned for one level, in return for a rewarded advert.
//
// Scene: availableCarOfferingIndexes (unlockable indexes: k is the car on podium k + 1).
#include <vector>

#include "engine/core/Component.h"
#include "game/core/ManagerInterfaces.h"

namespace game {

class CarOfferManager : public engine::Component, public ICarOfferManager {
public:
    std::vector<int> availableCarOfferingIndexes;
    // The unlockable index last offered.
    int offeringID = 0;

    // Shows the offer panel with a random car not owned; nothing when every one is.
    void OfferRandomCar() override;
};

}  // namespace game
