/*
 * Ties the top speed level to the current car's record and adds one level for each purchase, after
 * the base class has dealt with the payment.
 */
#include "game/progression/TopSpeedUpgrade.h"

#include "game/core/Car.h"
#include "game/progression/UpgradeManager.h"

namespace game {

void TopSpeedUpgrade::Initialize(std::shared_ptr<Car> car) {
    Upgrade::Initialize(std::move(car));
    SetUpgradeLevel(currentCar && currentCar->upgradeLevels ? currentCar->upgradeLevels->SpeedLevel : 0);
    currentAmount = GetCurrentAmount();
}

void TopSpeedUpgrade::OnUpgrade() {
    // Spends first: the cost depends on the level that LevelUp raises.
    Upgrade::OnUpgrade();
    LevelUp();
}

void TopSpeedUpgrade::OnUpgradeWithReward() {
    Upgrade::OnUpgradeWithReward();
    LevelUp();
}

void TopSpeedUpgrade::LevelUp() {
    RaiseLevel(&UpgradeLevels::SpeedLevel);
    if (upgradeManager) upgradeManager->UpgradeTopSpeed();
}

}  // namespace game
