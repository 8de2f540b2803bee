/*
 * Connects the general upgrade steps to the acceleration level: it loads that level from the car,
 * and after either kind of upgrade raises it and informs the upgrade manager.
 */
#include "game/progression/AccelerationUpgrade.h"

#include "game/core/Car.h"
#include "game/progression/UpgradeManager.h"

namespace game {

void AccelerationUpgrade::Initialize(std::shared_ptr<Car> car) {
    Upgrade::Initialize(std::move(car));
    // A car without saved levels starts at 0.
    SetUpgradeLevel(currentCar && currentCar->upgradeLevels ? currentCar->upgradeLevels->AccelerationLevel
                                                            : 0);
    currentAmount = GetCurrentAmount();
}

void AccelerationUpgrade::OnUpgrade() {
    Upgrade::OnUpgrade();
    LevelUp();
}

void AccelerationUpgrade::OnUpgradeWithReward() {
    Upgrade::OnUpgradeWithReward();
    LevelUp();
}

void AccelerationUpgrade::LevelUp() {
    RaiseLevel(&UpgradeLevels::AccelerationLevel);
    if (upgradeManager) upgradeManager->UpgradeAcceleration();
}

}  // namespace game
