#pragma once
// One permanent upgrade: its level, cost and amount. The three car kinds keep their level per
// car (in the car's record); the money kind keeps it once, under its name. What differs between
// the kinds is one row of a table in Upgrade.cpp: the car record's level and the manager's hook.
//
// Scene (on UpgradeManager): upgradeName (also the preference key of the level),
// upgradeIcon, initialAmount, amountToIncrease, upgradeCostList (not empty),
// costIncreaseMultiplier, amountPrefix. upgradeManager is set by its UpgradeManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/UpgradeLevels.h"

namespace game {

class Car;
class UpgradeManager;

enum class UpgradeKind { Money, TopSpeed, Handling, Acceleration };

class Upgrade : public engine::Object {
public:
    explicit Upgrade(UpgradeKind kind) : kind_(kind) {}
    ~Upgrade() override = default;

    engine::Ref<UpgradeManager> upgradeManager;
    std::string upgradeName;
    std::string upgradeIcon;  // sprite name
    float initialAmount = 0.0f;
    float amountToIncrease = 0.0f;
    float currentAmount = 0.0f;
    // Costs of levels 0, 1, 2, ...; levels past the list grow by costIncreaseMultiplier.
    std::vector<float> upgradeCostList;
    float costIncreaseMultiplier = 1.0f;
    std::string amountPrefix;
    // The car whose levels a car upgrade reads and writes.
    std::shared_ptr<Car> currentCar;

    UpgradeKind Kind() const { return kind_; }
    int UpgradeLevel() const { return upgradeLevel; }
    // Also writes the level under upgradeName.
    void SetUpgradeLevel(int level);

    // The cost of the next level, also kept in currentCost. Past the list: the last cost times
    // the multiplier once per level beyond it, rounded down, within the 32-bit int range.
    float GetCurrentCost();
    // initialAmount + amountToIncrease per level.
    float GetCurrentAmount() const;
    std::string GetCurrentAmountString() const;

    // The money upgrade: the level stored under upgradeName (0 when absent).
    void Initialize();
    // Car kinds: the car's level of this kind (0 without a record), mirrored under upgradeName.
    // The money kind only keeps the car.
    void Initialize(std::shared_ptr<Car> car);
    // Bought with money: the cost is spent, the car body nods and the particle plays.
    void OnUpgrade();
    // Bought with a rewarded advert: nothing is spent, but the spend still shows and saves.
    void OnUpgradeWithReward();

private:
    // One level more: stored under upgradeName; for a car kind also in the car's record; then
    // the amount follows and the manager's hook of the kind runs.
    void LevelUp();

    UpgradeKind kind_;
    float currentCost = 0.0f;
    int upgradeLevel = 0;
    bool reportedNoCosts_ = false;
};

}  // namespace game
