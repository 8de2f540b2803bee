/*
 * Both ways of gaining a level, OnUpgrade and OnUpgradeWithReward, run the base class's step first
 * and then share LevelUp, which raises the level together with HandlingLevel before it calls the
 * upgrade manager.
 */
#include "game/progression/HandlingUpgrade.h"

#include "game/core/Car.h"
#include "game/progression/UpgradeManager.h"

namespace game {

void HandlingUpgrade::Initialize(std::shared_ptr<Car> car) {
    Upgrade::Initialize(std::move(car));
    // Without a car or its upgrade record, the level starts at 0.
    SetUpgradeLevel(currentCar && currentCar->upgradeLevels ? currentCar->upgradeLevels->HandlingLevel : 0);
    currentAmount = GetCurrentAmount();
}

void HandlingUpgrade::OnUpgrade() {
    Upgrade::OnUpgrade();
    LevelUp();
}

void HandlingUpgrade::OnUpgradeWithReward() {
    Upgrade::OnUpgradeWithReward();
    LevelUp();
}

void HandlingUpgrade::LevelUp() {
    RaiseLevel(&UpgradeLevels::HandlingLevel);
    if (upgradeManager) upgradeManager->UpgradeHandling();
}

}  // namespace game
