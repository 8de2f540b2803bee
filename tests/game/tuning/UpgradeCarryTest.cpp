// A car created after upgrades were bought takes their amounts into its race.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/tuning/CarTuningManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using namespace game;

TEST(UpgradeCarryTest, ANewCarStartsWithTheUpgradeAmountsBoughtEarlier) {
    prefs_testing::ScopedPrefStore store;
    engine::Scene scene;
    UpgradeManager* upgrades = nullptr;
    CarTuningManager* tuning = nullptr;
    scene.Build("Game", [&](engine::GameObject& root) {
        auto* game = root.AddComponent<GameManager>();
        upgrades =
            scene.CreateGameObject("upgradeManager", &root.transform())->AddComponent<UpgradeManager>();
        game->upgradeManager = upgrades;
        tuning = scene.CreateGameObject("car", &root.transform())->AddComponent<CarTuningManager>();
    });
    upgrades->topSpeedUpgrade.amountToIncrease = 5.0f;
    upgrades->accelerationUpgrade.amountToIncrease = 0.5f;
    upgrades->handlingUpgrade.amountToIncrease = 1.0f;
    upgrades->topSpeedUpgrade.SetUpgradeLevel(3);
    upgrades->accelerationUpgrade.SetUpgradeLevel(2);
    upgrades->handlingUpgrade.SetUpgradeLevel(1);

    tuning->CalculateInitialCarPower();
    EXPECT_EQ(tuning->topSpeedIncrease, 15.0f);
    EXPECT_EQ(tuning->accelerationIncrease, 1.0f);
    EXPECT_EQ(tuning->handlingIncrease, 1.0f);
    EXPECT_EQ(tuning->totalPowerIncrease, 6.0f);
}

}  // namespace
