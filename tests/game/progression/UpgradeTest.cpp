// Upgrade costs and amounts, buying with money or an advert, and the upgrade buttons.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/progression/UpgradeView.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::Preferences;

// Exercises upgrades from price calculation up to the buttons on screen. The two cost tests use a
// bare Upgrade; the others assemble a GameWorld, start it, then buy either directly on the upgrade
// or by pressing a view's button. A purchase runs through several places that must agree: the
// level, the car's stored record, the preference under the upgrade's name, the car's power, the
// balance and the views. Levels persist in preferences, so stored values have to be set or cleared
// before a world is built.
class UpgradeTest : public testing::Test {
protected:
    // Fixture members are built before the test body and destroyed after it, so both outlast the
    // worlds created there. Worlds built one after another in a test therefore see the same stored
    // preferences.
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
};

TEST(UpgradeCostTest, CostsFollowTheListThenGrowByTheMultiplierRoundedDown) {
    prefs_testing::ScopedPrefStore store;
    Upgrade upgrade{UpgradeKind::Money};
    upgrade.upgradeName = "INCOME";
    upgrade.upgradeCostList = {100.0f, 200.0f, 400.0f};
    upgrade.costIncreaseMultiplier = 1.5f;
    struct Case {
        int level;
        float want;
    };
    // Levels 0 to 2 read the list; from level 3 on, the last entry grows by 1.5 per extra level:
    // 400, 600, 900, 1350, 2025. Level 7 comes to 3037.5 and loses its fraction. At level 80 the
    // product is far beyond an int, and the expected cost stays at the largest int, converted to
    // float.
    const Case cases[] = {{0, 100},  {1, 200},  {2, 400},
                          {3, 600},  {4, 900},  {5, 1350},
                          {6, 2025}, {7, 3037}, {80, static_cast<float>(std::numeric_limits<int>::max())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Initialize takes the level from the preference named after the upgrade, so the level has
        // to be stored first; otherwise the price would belong to the previous case.
        Preferences::SetInt("INCOME", c.level);
        upgrade.Initialize();
        EXPECT_EQ(upgrade.GetCurrentCost(), c.want);
    }
}

TEST(UpgradeCostTest, AnEmptyCostListCostsNothingAndSaysSoOnce) {
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
    Upgrade upgrade{UpgradeKind::Money};
    upgrade.upgradeName = "INCOME";
    EXPECT_EQ(upgrade.GetCurrentCost(), 0.0f);
    EXPECT_EQ(upgrade.GetCurrentCost(), 0.0f);
    // Comparing the whole log, not searching it, shows that the second call added no line.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error: Upgrade INCOME has no costs; it costs 0"});
}

TEST_F(UpgradeTest, CarLevelsSetTheStartingPowerAndEachPurchaseAddsOne) {
    // Stored before the world exists, so that the starting car picks the levels up: 2 + 1 + 0
    // gives the +3 expected below.
    Preferences::SetString("05_DACIA_upgrades",
                           R"({"SpeedLevel":2,"HandlingLevel":1,"AccelerationLevel":0})");
    WorldOptions options;
    options.startingMoney = 1000.0f;
    GameWorld world(options);
    world.StartGame();
    CarTuningManager& tuning = *world.game->currentTuningManager;
    EXPECT_EQ(tuning.powerText->text, "+3 <sprite index=0>");
    EXPECT_EQ(Preferences::GetInt("TOP SPEED"), 2) << "the car's level is mirrored under the upgrade's name";

    world.upgrades->topSpeedUpgrade.OnUpgrade();  // level 2 costs 400
    EXPECT_EQ(tuning.powerText->text, "+4 <sprite index=0>") << "at once, without animation";
    EXPECT_EQ(tuning.power.topSpeedIncrease, 15.0f);
    EXPECT_EQ(world.economy->money, 600.0f);
    EXPECT_EQ(Preferences::GetFloat("money"), 600.0f);
    EXPECT_EQ(Preferences::GetString("05_DACIA_upgrades"),
              R"({"SpeedLevel":3,"HandlingLevel":1,"AccelerationLevel":0})");
    EXPECT_EQ(Preferences::GetInt("TOP SPEED"), 3);
    // The price of the next step, from level 3, which happens to equal the 600 left in the
    // balance.
    EXPECT_EQ(world.upgradeUI->topSpeedView->costText->text, "600");
    EXPECT_TRUE(log.Contains("BASE UPGRADED"));

    // Read before the purchase, since the test requires a rise and not a particular multiplier.
    const float multiplier = world.upgrades->GetCurrentMoneyMultiplier();
    world.upgrades->moneyUpgrade.OnUpgrade();
    EXPECT_EQ(tuning.powerText->text, "+4 <sprite index=0>") << "money levels are not car power";
    EXPECT_GT(world.upgrades->GetCurrentMoneyMultiplier(), multiplier);
    EXPECT_EQ(Preferences::GetInt("INCOME"), 1);
}

TEST_F(UpgradeTest, AnAdvertPaysNothingButStillShowsAndSavesTheSpend) {
    GameWorld world;
    world.StartGame();
    // Takes the reward path directly, with no advert played: the level rises while the starting
    // balance of 100 stays whole.
    world.upgrades->handlingUpgrade.OnUpgradeWithReward();
    EXPECT_EQ(world.economy->money, 100.0f);
    EXPECT_EQ(world.economy->SpendingMoneyText->text, "$0");
    EXPECT_EQ(Preferences::GetString("05_DACIA_upgrades"),
              R"({"SpeedLevel":0,"HandlingLevel":1,"AccelerationLevel":0})");
    EXPECT_FALSE(log.Contains("BASE UPGRADED"));
}

// Each kind raises its own field of the car's record (money none) and its own car figure.
TEST_F(UpgradeTest, EachKindRaisesItsOwnLevelAndFigure) {
    struct Case {
        // A pointer to member, because each case builds its own world and the upgrade to test does
        // not exist yet when the table is written.
        Upgrade UpgradeManager::*upgrade;
        const char* record;
        const char* power;
        int figure;  // of top speed, handling, acceleration; -1 for none
    };
    const Case cases[] = {
        {&UpgradeManager::moneyUpgrade, R"({"SpeedLevel":0,"HandlingLevel":0,"AccelerationLevel":0})", "0",
         -1},
        {&UpgradeManager::topSpeedUpgrade, R"({"SpeedLevel":1,"HandlingLevel":0,"AccelerationLevel":0})",
         "+1", 0},
        {&UpgradeManager::handlingUpgrade, R"({"SpeedLevel":0,"HandlingLevel":1,"AccelerationLevel":0})",
         "+1", 1},
        {&UpgradeManager::accelerationUpgrade, R"({"SpeedLevel":0,"HandlingLevel":0,"AccelerationLevel":1})",
         "+1", 2},
    };
    for (const Case& c : cases) {
        // The store lives through the whole loop; without clearing it, levels gained in one case
        // would show up in the next case's record.
        Preferences::DeleteAll();
        GameWorld world;
        world.StartGame();
        Upgrade& upgrade = (*world.upgrades).*c.upgrade;
        SCOPED_TRACE(upgrade.upgradeName);
        CarTuningManager& tuning = *world.game->currentTuningManager;
        const float figures[] = {tuning.power.topSpeedIncrease, tuning.power.handlingIncrease,
                                 tuning.power.accelerationIncrease};
        upgrade.OnUpgradeWithReward();
        EXPECT_EQ(upgrade.UpgradeLevel(), 1);
        EXPECT_EQ(Preferences::GetInt(upgrade.upgradeName), 1);
        EXPECT_EQ(Preferences::GetString("05_DACIA_upgrades"), c.record);
        EXPECT_EQ(tuning.powerText->text, std::string(c.power) + " <sprite index=0>");
        const float after[] = {tuning.power.topSpeedIncrease, tuning.power.handlingIncrease,
                               tuning.power.accelerationIncrease};
        // Checks both directions at once. For handling, figure 1 must change while 0 and 2 must
        // not; -1 matches no index, so a money upgrade must leave the three untouched.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i] != figures[i], i == c.figure) << "figure " << i;
    }
}

TEST_F(UpgradeTest, EachCarKeepsItsOwnLevels) {
    GameWorld world;
    world.StartGame();
    world.upgrades->accelerationUpgrade.OnUpgradeWithReward();
    // Changing car loads that car's levels and writes its record, here all zeros although nothing
    // was bought for it.
    world.game->InstantiatePlayer(5);
    EXPECT_EQ(world.upgrades->accelerationUpgrade.UpgradeLevel(), 0);
    EXPECT_EQ(Preferences::GetString("03_CAMARO_upgrades"),
              R"({"SpeedLevel":0,"HandlingLevel":0,"AccelerationLevel":0})");
    EXPECT_EQ(world.game->currentTuningManager->powerText->text, "0 <sprite index=0>");
    // Back to the first car: its level 1 has to come from its own record, as the other car set the
    // upgrade to 0 in between.
    world.game->InstantiatePlayer(0);
    EXPECT_EQ(world.upgrades->accelerationUpgrade.UpgradeLevel(), 1);
}

TEST_F(UpgradeTest, ButtonsShowWhetherMoneyCanPay) {
    struct Case {
        float money;
        bool affordable;
    };
    // The two sides of the limit for a price of 100: an exactly equal balance can pay, one less
    // cannot.
    for (const Case& c : {Case{100.0f, true}, Case{99.0f, false}}) {
        SCOPED_TRACE(c.money);
        // The first case buys a level; left in the store, it would make the second start at level
        // 1 instead of 0.
        Preferences::DeleteAll();
        WorldOptions options;
        options.startingMoney = c.money;
        GameWorld world(options);
        world.StartGame();
        world.Frames(1);
        UpgradeView& view = *world.upgradeUI->topSpeedView;
        EXPECT_EQ(view.nameText->text, "TOP SPEED");
        EXPECT_EQ(view.costText->text, "100");
        EXPECT_EQ(view.levelText->text, "0");
        EXPECT_EQ(view.upgradeButton->interactable, c.affordable);
        EXPECT_EQ(view.canvasGroup->alpha, c.affordable ? 1.0f : UpgradeView::kGreyedAlpha);
        EXPECT_EQ(view.costText->color,
                  c.affordable ? UpgradeView::kAffordableColor : UpgradeView::kTooDearColor);
        EXPECT_EQ(view.fakeBlueUpgradeButton->sprite, c.affordable ? "button_blue" : "button_gray");
        EXPECT_EQ(view.upgradeTypeIcon->sprite, "icon_money");

        // Pressing the greyed button too shows that the refusal holds for the click and not just
        // for the look.
        view.upgradeButton->Press();
        EXPECT_EQ(world.upgrades->topSpeedUpgrade.UpgradeLevel(), c.affordable ? 1 : 0);
    }
}

TEST_F(UpgradeTest, PurchasesInOneFrameEachCheckTheBalanceLeftAndEveryViewFollows) {
    WorldOptions options;
    options.startingMoney = 250.0f;
    GameWorld world(options);
    engine::AdNetworkSettings noAdverts;
    // With no adverts to be had, a button that money cannot pay for stays greyed instead of
    // offering the upgrade free.
    noAdverts.fillRate = 0.0f;
    world.scene.System<engine::Services>().ads.SetSettings(noAdverts);
    world.StartGame();
    world.Frames(1);
    UpgradeUI& ui = *world.upgradeUI;
    // The upgrade offer's views sell the same upgrades.
    world.levels->ActivateUpgradePanel();
    // No frame runs between the presses, so each must see what the one before left: 250 - 100 =
    // 150, 150 - 100 = 50, and 50 does not cover the third.
    ui.offerTopSpeedView->upgradeButton->Press();
    ui.accelerationView->upgradeButton->Press();
    ui.handlingView->upgradeButton->Press();
    EXPECT_FLOAT_EQ(world.economy->money, 50.0f) << "the third did not find the 100 it cost";
    EXPECT_EQ(world.upgrades->topSpeedUpgrade.UpgradeLevel(), 1);
    EXPECT_EQ(world.upgrades->accelerationUpgrade.UpgradeLevel(), 1);
    EXPECT_EQ(world.upgrades->handlingUpgrade.UpgradeLevel(), 0);
    // With 50 left, nothing is affordable: money and handling are still at their first price, top
    // speed and acceleration have moved to their second. Views that were not pressed must follow
    // as well.
    for (UpgradeView* view : {ui.moneyUpgradeView.Get(), ui.topSpeedView.Get(), ui.handlingView.Get(),
                              ui.accelerationView.Get(), ui.offerMoneyView.Get(), ui.offerTopSpeedView.Get(),
                              ui.offerHandlingView.Get(), ui.offerAccelerationView.Get()}) {
        SCOPED_TRACE(view->gameObject().name);
        EXPECT_FALSE(view->upgradeButton->interactable) << "greyed in the same frame";
        EXPECT_EQ(view->costText->color, UpgradeView::kTooDearColor);
    }
    EXPECT_EQ(ui.offerTopSpeedView->costText->text, "200");
    EXPECT_EQ(ui.topSpeedView->levelText->text, ui.offerTopSpeedView->levelText->text);
}

// A button that an advert would pay for turns into a buy button in the frame the money to pay
// arrives (the day's award), and when it is linked again (the next day's car): a click then buys.
TEST_F(UpgradeTest, AButtonShowsWhatAClickDoesInTheFrameTheMoneyArrives) {
    WorldOptions options;
    options.startingMoney = 0.0f;
    GameWorld world(options);
    world.StartGame();
    // Waits up to 8 s at 60 frames a second for a rewarded advert. The bound keeps a failure from
    // hanging the test; the assertions below then report it.
    for (int i = 0; i < 60 * 8 && !world.game->zephlinSDKManager->HasRewarded(); ++i) world.Frames(1);
    world.Frames(61);
    UpgradeView& view = *world.upgradeUI->topSpeedView;
    ASSERT_TRUE(view.rewardedButton);
    ASSERT_EQ(view.costText->text, "FREE");

    world.economy->AddMoneyEndPanel(300.0f);
    // Stops on the frame in which the balance leaves zero, so the checks below see the button in
    // that same frame. The full 300 must arrive in one step.
    for (int i = 0; i < 60 * 5 && world.economy->money == 0.0f; ++i) world.Frames(1);
    ASSERT_EQ(world.economy->money, 300.0f);
    EXPECT_FALSE(view.rewardedButton);
    EXPECT_EQ(view.upgradeTypeIcon->sprite, "icon_money");
    EXPECT_EQ(view.costText->text, "100");
    view.upgradeButton->Press();
    EXPECT_EQ(world.upgrades->topSpeedUpgrade.UpgradeLevel(), 1) << "bought";
    EXPECT_EQ(world.scene.System<engine::Services>().ads.showing(), nullptr) << "no advert";

    // Emptying the balance and running just over a second turns the button back into an advert
    // button, the state the relinking check starts from.
    world.economy->money = 0.0f;
    world.Frames(61);
    ASSERT_TRUE(view.rewardedButton);
    // No frame runs after this change, so the button can only have turned through
    // InstantiatePlayer linking it again. The price is 200 because the earlier click bought level
    // 1.
    world.economy->money = 500.0f;
    world.game->InstantiatePlayer(0);
    EXPECT_FALSE(view.rewardedButton) << "linked again";
    EXPECT_EQ(view.costText->text, "200");
}

}  // namespace
}  // namespace game_testing
