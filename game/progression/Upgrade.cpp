/*
 * Prices, stores and applies one upgrade's level. Initialize loads the level, from preferences for
 * the money kind or from the car's record for the others, and the cost and amount are both
 * computed from that level. A purchase goes through OnUpgrade or OnUpgradeWithReward, which settle
 * the payment and then share LevelUp to store the new level and run the manager's hook.
 */
#include "game/progression/Upgrade.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/Car.h"
#include "game/core/GameManager.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/tuning/CarTuningManager.h"

namespace game {
namespace {

// What each kind binds to: the level in the car's record (null for money) and the manager's
// hook after a level was bought.
struct KindRow {
    int UpgradeLevels::*carLevel;
    void (UpgradeManager::*upgraded)();
};

const KindRow& Row(UpgradeKind kind) {
    // Indexed by the enum's value, so the rows must stay in the order of UpgradeKind; a new kind
    // needs its row at the matching position.
    static constexpr KindRow rows[] = {
        {nullptr, &UpgradeManager::UpgradeMoney},
        {&UpgradeLevels::SpeedLevel, &UpgradeManager::UpgradeTopSpeed},
        {&UpgradeLevels::HandlingLevel, &UpgradeManager::UpgradeHandling},
        {&UpgradeLevels::AccelerationLevel, &UpgradeManager::UpgradeAcceleration},
    };
    return rows[static_cast<int>(kind)];
}

}  // namespace

void Upgrade::SetUpgradeLevel(int level) {
    upgradeLevel = level;
    engine::Preferences::SetInt(upgradeName, level);
}

float Upgrade::GetCurrentCost() {
    const int count = static_cast<int>(upgradeCostList.size());
    // An empty list makes the upgrade free. The flag keeps the error to one log line per object,
    // since views ask for the cost again every second.
    if (count == 0) {
        if (!reportedNoCosts_)
            engine::Debug::LogError("Upgrade " + upgradeName + " has no costs; it costs 0");
        reportedNoCosts_ = true;
        currentCost = 0.0f;
    } else if (upgradeLevel < count) {
        currentCost = upgradeCostList[static_cast<size_t>(upgradeLevel < 0 ? 0 : upgradeLevel)];
    } else {
        // With costs {100, 200} and a multiplier of 1.5, level 2 has exponent 1 and costs 300, and
        // level 3 has exponent 2 and costs 450.
        const double grown =
            static_cast<double>(upgradeCostList.back()) *
            engine::Mathf::Pow(static_cast<double>(costIncreaseMultiplier), upgradeLevel - count + 1);
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        const double whole = std::floor(grown);
        // NaN has to be caught before the clamp, which cannot order it; an infinite result simply
        // lands on a bound.
        currentCost = static_cast<float>(std::isnan(whole) ? 0.0 : std::clamp(whole, lowest, highest));
    }
    return currentCost;
}

float Upgrade::GetCurrentAmount() const {
    return initialAmount + amountToIncrease * static_cast<float>(upgradeLevel);
}

std::string Upgrade::GetCurrentAmountString() const {
    return amountPrefix + engine::FormatNumber(GetCurrentAmount());
}

void Upgrade::Initialize() {
    upgradeLevel = engine::Preferences::GetInt(upgradeName);
    GetCurrentCost();
    currentAmount = GetCurrentAmount();
}

void Upgrade::Initialize(std::shared_ptr<Car> car) {
    currentCar = std::move(car);
    const int UpgradeLevels::*carLevel = Row(kind_).carLevel;
    if (!carLevel) return;
    // Overwrites the stored preference with the car's level, so a car without a record also stores
    // 0.
    SetUpgradeLevel(currentCar && currentCar->upgradeLevels ? (*currentCar->upgradeLevels).*carLevel : 0);
    currentAmount = GetCurrentAmount();
}

void Upgrade::OnUpgrade() {
    engine::Debug::Log("BASE UPGRADED");
    GameManager& game = *GameManager::Instance;
    // The cost depends on upgradeLevel, so it is spent before LevelUp raises the level.
    game.economyManager->SpendMoney(GetCurrentCost());
    if (game.currentTuningManager) game.currentTuningManager->visuals.ShakeBodyOnUpgrade();
    if (upgradeManager) upgradeManager->PlayTuneParticle();
    LevelUp();
}

void Upgrade::OnUpgradeWithReward() {
    GameManager::Instance->economyManager->SpendMoney(0.0f);
    LevelUp();
}

void Upgrade::LevelUp() {
    const KindRow& row = Row(kind_);
    SetUpgradeLevel(upgradeLevel + 1);
    if (row.carLevel && currentCar && currentCar->upgradeLevels) {
        (*currentCar->upgradeLevels).*row.carLevel = upgradeLevel;
        currentCar->SaveUpgrades();
    }
    // Must precede the hook: the manager hands out the money upgrade's stored currentAmount as the
    // reward factor.
    currentAmount = GetCurrentAmount();
    if (upgradeManager) (upgradeManager.Get()->*row.upgraded)();
}

}  // namespace game
