#pragma once
// The upgrade record of one car, saved under its unique name + "_upgrades".
#include <optional>
#include <string>

#include "game/core/CarUpgradeType.h"
#include "game/core/UpgradeLevels.h"

namespace game {

class Car {
public:
    // The garage's unique name of the car, such as "01_BMW".
    std::string carName;
    // Empty until LoadUpgrades.
    std::optional<UpgradeLevels> upgradeLevels;

    // Reads the record; a missing, empty or unreadable one becomes all zeros, saved at once.
    void LoadUpgrades();
    void SaveUpgrades() const;
    // Sets that level and saves; nothing without a record.
    void Upgrade(CarUpgradeType type, int level);
};

}  // namespace game
