/*
 * Keeps one car's upgrade levels in memory and writes them back after each change. Set carName
 * before LoadUpgrades, as it is the save key, and load before Upgrade, which otherwise does
 * nothing.
 */
#include "game/core/Car.h"

namespace game {

void Car::LoadUpgrades() { upgradeLevels = UpgradeLevels::Load(carName); }

void Car::SaveUpgrades() const {
    if (upgradeLevels) upgradeLevels->Save(carName);
}

void Car::Upgrade(CarUpgradeType type, int level) {
    if (!upgradeLevels) return;
    switch (type) {
        case CarUpgradeType::TOPSPEED:
            upgradeLevels->SpeedLevel = level;
            break;
        case CarUpgradeType::HANDLING:
            upgradeLevels->HandlingLevel = level;
            break;
        case CarUpgradeType::ACCELERATION:
            upgradeLevels->AccelerationLevel = level;
            break;
    }
    SaveUpgrades();
}

}  // namespace game
