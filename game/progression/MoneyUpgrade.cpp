/*
 * Both upgrade paths run the base step, then LevelUp, which names no car record field and calls
 * the upgrade manager.
 */
#include "game/progression/MoneyUpgrade.h"

#include "game/progression/UpgradeManager.h"

namespace game {

void MoneyUpgrade::OnUpgrade() {
    Upgrade::OnUpgrade();
    LevelUp();
}

void MoneyUpgrade::OnUpgradeWithReward() {
    Upgrade::OnUpgradeWithReward();
    LevelUp();
}

void MoneyUpgrade::LevelUp() {
    RaiseLevel(nullptr);
    if (upgradeManager) upgradeManager->UpgradeMoney();
}

}  // namespace game
