// A car created after upgrades were bought takes their amounts into its race.
#include <gtest/gtest.h>

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"

namespace game_testing {
namespace {

TEST(UpgradeCarryTest, ANewCarStartsWithTheUpgradeAmountsBoughtEarlier) {
    prefs_testing::ScopedPrefStore store;
    GameWorld world;
    world.StartGame();
    UpgradeManager& upgrades = *world.upgrades;
    // These are amounts for one level, set by hand so the expected figures don't depend on the
    // shipped upgrade values.
    upgrades.topSpeedUpgrade.amountToIncrease = 5.0f;
    upgrades.accelerationUpgrade.amountToIncrease = 0.5f;
    upgrades.handlingUpgrade.amountToIncrease = 1.0f;
    upgrades.topSpeedUpgrade.SetUpgradeLevel(3);
    upgrades.accelerationUpgrade.SetUpgradeLevel(2);
    upgrades.handlingUpgrade.SetUpgradeLevel(1);

    CarTuningManager& tuning = *world.Tuning();
    // The world started before the levels were set, so the power is worked out again here.
    tuning.CalculateInitialCarPower();
    // Level times amount: 3 x 5 = 15 for top speed, 2 x 0.5 = 1 for acceleration and 1 x 1 = 1 for
    // handling. The total below is not their plain sum, which would be 17.
    EXPECT_EQ(tuning.power.topSpeedIncrease, 15.0f);
    EXPECT_EQ(tuning.power.accelerationIncrease, 1.0f);
    EXPECT_EQ(tuning.power.handlingIncrease, 1.0f);
    EXPECT_EQ(tuning.power.totalPowerIncrease, 6.0f);
}

}  // namespace
}  // namespace game_testing
