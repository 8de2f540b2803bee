#pragma once
// What every key the game stores may hold. Counters stop far below the int limits, so that
// adding to them never overflows; a value outside its rule reads as the key's default.
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefRules.h"

namespace game {

class PlayerPrefRules {
public:
    // Counters (days, wins, starts) never need more than this.
    static constexpr int kMaxCount = 100'000'000;
    // Car ids, podium counts and list lengths.
    static constexpr int kMaxCars = 1000;
    static constexpr int kMaxUpgradeLevel = 10'000;
    // Money and seconds of play stay exact in a float and far from its limits.
    static constexpr double kMaxMoney = 1e12;
    static constexpr double kMaxSeconds = 1e9;

    // The rules for every key in PlayerPrefKeys, plus the permanent upgrades stored under
    // upgradeNames.
    static std::shared_ptr<const engine::PrefRules> Make(const std::vector<std::string>& upgradeNames);
};

}  // namespace game
