// Each screen on its own on the real scene: the garage without the main screen or its labels
// left behind, the runner's pop-ups gone with the run, one dialog at a time, and the reward's
// claim reading this level's payout from its first frame.
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "game/progression/RewardMultiplier.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/runner/RunnerTestSupport.h"

namespace game_testing {
namespace {

using engine::Preferences;
using ScreensTest = RunnerTest;

TEST_F(ScreensTest, TheGarageIsAViewOfItsOwnAndTakesItsLabelsWithItWhenItCloses) {
    GameWorld world;
    Start(world);
    GarageManager& garage = *world.garage;
    engine::GameObject& stats = garage.PlayerStatsText->gameObject();
    EXPECT_FALSE(stats.activeInHierarchy()) << "nothing of the garage before its first visit";

    garage.GarageButton->Press();
    world.Frames(60);
    ASSERT_TRUE(garage.GarageScene->activeSelf());
    EXPECT_EQ(world.game->mainCanvas->alpha, 0.0f) << "no day label or swipe hand over the podium";
    EXPECT_FALSE(world.game->mainCanvas->blocksRaycasts);
    EXPECT_TRUE(stats.activeInHierarchy());
    EXPECT_EQ(garage.PlayerStatsText->text, "%100 of the players have this car");

    garage.ExitGarageButton->Press();
    world.Frames(60);
    EXPECT_FALSE(garage.GarageScene->activeSelf());
    EXPECT_FALSE(stats.activeInHierarchy()) << "the rarity line stays in the garage";
    EXPECT_EQ(world.game->mainCanvas->alpha, 1.0f);
    EXPECT_TRUE(garage.GarageButton->gameObject().activeInHierarchy());
}

// A money section that runs into the runner's end: its counter never sees the section's end.
TEST_F(ScreensTest, TheRunnersPopUpsGoWhenTheRunEndsInsideTheirSection) {
    WorldOptions options;
    options.coins = 16;
    GameWorld world(options);
    LevelData& record = world.levels->levelData[0];
    record.hasMoneyCollectSection = true;
    record.moneyStartEndPositions = {250.0f, 320.0f};
    record.hasDriftSection = true;
    record.driftStartEndPositions = {272.0f, 320.0f};
    Start(world);
    world.TouchBegan(540, 900);
    world.Frames(1);
    world.TouchEnded(540, 900);
    PlayerController& car = *world.Car();
    for (int guard = 0; guard < 60 * 60 && Distance(car) < 275; ++guard) world.Frames(1);
    world.Frames(10);
    ASSERT_EQ(world.moneyCollectionTimeText->transform().localScale, engine::Vec3::one);
    for (int guard = 0; guard < 60 * 30 && !car.IsRunnerPhaseEnded(); ++guard) world.Frames(1);
    ASSERT_TRUE(car.IsRunnerPhaseEnded());
    world.Frames(1);
    EXPECT_EQ(world.moneyCollectionTimeText->transform().localScale, engine::Vec3::zero)
        << "COLLECTED stays over the race";
    EXPECT_EQ(world.driftTimeText->transform().localScale, engine::Vec3::zero);
    world.Frames(120);
    EXPECT_EQ(world.moneyCollectionTimeText->transform().localScale, engine::Vec3::zero);
}

// Day 4 after a win brings the car offer and the rating prompt at the same load.
TEST_F(ScreensTest, TheCarOfferAndTheRatingPromptComeOneAfterTheOther) {
    Preferences::SetInt("LoopingLevelIndex", 2);
    GameWorld world;
    world.Frames(1);
    world.StartGame();
    world.offers->availableCarOfferingIndexes = {3};
    world.levels->lastRaceWon = true;
    world.levels->LoadNextLevel();
    engine::GameObject& rating = world.ui->rateUsPanel->gameObject();
    for (int frame = 0; frame < 3; ++frame) {
        world.Frames(1);
        EXPECT_TRUE(world.carOfferPanel->activeSelf()) << "the car offer comes first";
        EXPECT_FALSE(rating.activeSelf()) << "frame " << frame << ": the prompt waits";
    }
    world.ui->CarOfferDeclineButton->Press();
    world.Frames(1);
    EXPECT_FALSE(world.carOfferPanel->activeSelf());
    EXPECT_TRUE(rating.activeSelf()) << "the prompt comes once the offer has closed";
    world.ui->rateUsPanel->backButton->Press();
    world.Frames(2);
    EXPECT_FALSE(rating.activeSelf());
    EXPECT_FALSE(world.carOfferPanel->activeSelf()) << "nothing comes back";
}

// Offline at that load the connection panel opened over the car offer, both boxes at once. The
// game halts for the connection: its panel takes over, the offer and the prompt follow it.
TEST_F(ScreensTest, TheConnectionPanelTakesOverAndTheOffersWaitForIt) {
    Preferences::SetInt("LoopingLevelIndex", 2);
    GameWorld world;
    engine::Reachability& reachability = world.scene.System<engine::Services>().reachability;
    world.Frames(1);
    world.StartGame();
    world.offers->availableCarOfferingIndexes = {3};
    world.levels->lastRaceWon = true;
    reachability.SetOverride(false);
    world.levels->LoadNextLevel();
    engine::GameObject& rating = world.ui->rateUsPanel->gameObject();
    world.Frames(2);
    EXPECT_TRUE(world.networkPanel->activeSelf());
    EXPECT_FALSE(world.carOfferPanel->activeSelf()) << "the offer waits for the connection";
    EXPECT_FALSE(rating.activeSelf());

    reachability.SetOverride(true);
    world.Frames(60 * 10 + 30);  // the check recurs every 0.5 s of the slowed game time
    EXPECT_FALSE(world.networkPanel->activeSelf());
    EXPECT_TRUE(world.carOfferPanel->activeSelf()) << "the offer comes once the connection is back";
    EXPECT_FALSE(rating.activeSelf());
    world.ui->CarOfferDeclineButton->Press();
    world.Frames(1);
    EXPECT_TRUE(rating.activeSelf());
}

// Going offline while the settings are open: the connection panel covers them, and the
// settings come back when it closes.
TEST_F(ScreensTest, TheSettingsWaitUnderTheConnectionPanel) {
    GameWorld world;
    engine::Reachability& reachability = world.scene.System<engine::Services>().reachability;
    Start(world);
    engine::GameObject& settings = world.ui->settingsPanel->gameObject();
    world.ui->SettingsButton->Press();
    world.Frames(2);
    ASSERT_TRUE(settings.activeSelf());
    reachability.SetOverride(false);
    world.connection->CheckConnection();
    world.Frames(2);
    EXPECT_TRUE(world.networkPanel->activeSelf());
    EXPECT_FALSE(settings.activeSelf()) << "one box at a time";
    reachability.SetOverride(true);
    world.Frames(60 * 10 + 30);
    EXPECT_FALSE(world.networkPanel->activeSelf());
    EXPECT_TRUE(settings.activeSelf());
}

TEST_F(ScreensTest, TheClaimReadsThisLevelsPayoutFromItsFirstFrame) {
    GameWorld world;
    Start(world);
    RewardMultiplier& reward = *world.levels->rewardMultiplier;
    reward.AnimateOpen(200.0f);
    world.Frames(60 * 3);  // last level's panel: the pointer swings away from its rest
    reward.ReturnMenu();
    reward.AnimateOpen(170.0f);
    const std::string claim = reward.claimButtonText->text;
    const std::string multiplier = reward.multiplierText->text;
    // The scale-in ends at 0.4 s; the swing's first steps still point at the resting slot.
    world.Frames(26);
    EXPECT_EQ(claim, reward.claimButtonText->text) << "the previous level's payout showed first";
    EXPECT_EQ(multiplier, reward.multiplierText->text);
}

}  // namespace
}  // namespace game_testing
