// The end of a level on the real scene: the upgrade offer, the end panel's unlock bar and
// reward, the boss counter, and the move on to the next day.
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/progression/RewardMultiplier.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::Preferences;

class EndOfLevelTest : public testing::Test {
protected:
    // Lives as long as the test, while the worlds are locals of the test body. A second world
    // therefore starts on what the first one saved.
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // The race's result as the drag race reports it, then the upgrade offer's CONTINUE.
    static void FinishRace(GameWorld& world, bool won, bool boss = false) {
        // The result fields are set before the won or lost call, which takes no arguments. The
        // ASSERT below leaves this helper but not the calling test, which goes on after a failure.
        LevelManager& levels = *world.levels;
        levels.IsBossRace = boss;
        levels.IsPlayerWon = won;
        levels.lastRaceWon = won;
        won ? levels.PlayerWonRace() : levels.PlayerLostRace();
        levels.ActivateUpgradePanel();
        ASSERT_TRUE(levels.UpgradeOfferPanel->activeSelf());
        levels.UpgradeOfferContinueButton->Press();
        EXPECT_FALSE(levels.UpgradeOfferPanel->activeSelf());
    }
    static bool Shown(const GameObject& o) { return o.activeInHierarchy(); }
};

// Plays a whole day's end for each case: seed the store, finish the race, let the bar fill, skip
// the multiplier and wait for the next day.
TEST_F(EndOfLevelTest, TheRewardIsTheResultsBaseTimesTheMoneyMultiplierAndSkipPaysItOnce) {
    struct Case {
        bool won, boss;
        int moneyLevel;
        // Stored as the money upgrade's level before the world starts, so the multiplier in use is
        // the one of that level.
        float fill;  // the bar after the race, from 0.25
        int wins, bossCounter;
    };
    // A win adds 0.25 to the bar and one to the wins; a loss leaves both. The boss counter moves
    // in the third case alone, since a lost boss race does not count: there the bar goes from 0.25
    // to 0.5, the wins from 1 to 2 and the counter from 0 to 1.
    const Case cases[] = {{true, false, 0, 0.5f, 2, 0},
                          {false, false, 0, 0.25f, 1, 0},
                          {true, true, 2, 0.5f, 2, 1},
                          {false, true, 1, 0.25f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "won " << c.won << " boss " << c.boss << " level " << c.moneyLevel);
        // The cases share the fixture's store, so the money, wins and day of the previous case
        // must go first.
        Preferences::DeleteAll();
        Preferences::SetFloat("unlockFillAmount", 0.25f);
        Preferences::SetInt("TotalWinCount", 1);
        Preferences::SetInt(FixtureContent().economy.moneyUpgrade.upgradeName, c.moneyLevel);
        GameWorld world;
        world.StartGame();
        // A won race is worth 200 and a lost one 150, each times the multiplier. A boss race uses
        // the same two bases.
        const float base = (c.won ? 200.0f : 150.0f) * world.upgrades->GetCurrentMoneyMultiplier();
        const float money = world.economy->money;
        FinishRace(world, c.won, c.boss);
        RewardMultiplier& reward = *world.levels->rewardMultiplier;
        EXPECT_TRUE(Shown(world.levels->EndPanel->gameObject()));
        EXPECT_TRUE(Shown(reward.gameObject()));
        EXPECT_FLOAT_EQ(reward.OriginalGold(), base);
        EXPECT_EQ(world.levels->EndText->color, c.won ? world.levels->WinColor : world.levels->LoseColor);
        EXPECT_EQ(world.boss->canvasGroup->alpha, 1.0f)
            << "the boss progress is not under the clear main canvas";
        EXPECT_TRUE(Shown(world.economy->MoneyPanel->gameObject()));

        // 150 frames of 1/60 s are 2.5 seconds, by which time the bar must have settled and the
        // skip button be on screen.
        world.Frames(150);
        EXPECT_FLOAT_EQ(world.levels->UnlockImageFill->fillAmount(), c.fill);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("unlockFillAmount"), c.fill);
        // The percent sign comes first: a fill of 0.5 reads "%50".
        EXPECT_EQ(world.unlockPercentageText->text, "%" + std::to_string(static_cast<int>(c.fill * 100)));
        EXPECT_EQ(Preferences::GetInt("TotalWinCount"), c.wins);
        EXPECT_EQ(Preferences::GetInt("BossCounter"), c.bossCounter);
        ASSERT_TRUE(Shown(reward.skipButton->gameObject()));
        reward.skipButton->Press();
        // Pressed again with no frame in between: the second press must add nothing to the payout.
        reward.skipButton->Press();
        EXPECT_FALSE(Shown(reward.gameObject())) << "closed with its payout";
        // Four seconds for the award to land and the next day to be built; the money is compared
        // after that.
        world.Frames(60 * 4);
        EXPECT_FLOAT_EQ(world.economy->money, money + base) << "the base, once";
        EXPECT_EQ(world.levelText->text, "DAY 2");
        EXPECT_FALSE(Shown(world.levels->EndPanel->gameObject()));
        EXPECT_EQ(world.game->mainCanvas->alpha, 1.0f);
        EXPECT_TRUE(Shown(world.garage->GarageButton->gameObject()));
    }
}

// Starts at 0.75, so this win's 0.25 fills the bar exactly and the unlock follows.
TEST_F(EndOfLevelTest, TheFourthWinUnlocksTheNextCarAndDrivesIt) {
    Preferences::SetFloat("unlockFillAmount", 0.75f);
    GameWorld world;
    world.StartGame();
    LevelManager& levels = *world.levels;
    FinishRace(world, true);
    // The sprite index runs one behind the car index: sprite 0 is shown while car 1 is being
    // unlocked.
    EXPECT_EQ(levels.UnlockImage->sprite, world.garage->GetCarSpriteByIndex(0));
    EXPECT_EQ(levels.UnlockImageFill->sprite, world.garage->GetCarSpriteByIndex(0));
    EXPECT_TRUE(Shown(levels.UnlockImage->gameObject()));
    EXPECT_FALSE(Shown(*levels.ComingSoontext));
    world.Frames(60 * 2 + 30);
    EXPECT_EQ(world.unlockPercentageText->text, "%100");
    EXPECT_FLOAT_EQ(levels.CarUnlockedText->transform().localScale.x, 1.0f);
    EXPECT_EQ(world.garage->ownedCars[1], 1);
    EXPECT_EQ(world.garage->SelectedCarID, 1);
    EXPECT_EQ(Preferences::GetInt("unlockCounter"), 1);
    // The stored fill is already back at zero for the next car while the panel still reads "%100".
    EXPECT_FLOAT_EQ(Preferences::GetFloat("unlockFillAmount"), 0.0f);

    levels.rewardMultiplier->skipButton->Press();
    world.Frames(60 * 4);
    EXPECT_EQ(world.levelText->text, "DAY 2");
    EXPECT_EQ(world.CarTemplate(), 1) << "the next day is driven in the new car";
    EXPECT_FLOAT_EQ(levels.CarUnlockedText->transform().localScale.x, 0.0f);

    // The next end panel shows the following car from an empty bar.
    FinishRace(world, false);
    // The unlock counter is now 1, so the panel has moved on to sprite 1. The race is lost on
    // purpose: a win would put 0.25 on the bar and hide whether it began empty.
    EXPECT_EQ(levels.UnlockImage->sprite, world.garage->GetCarSpriteByIndex(1));
    EXPECT_FLOAT_EQ(levels.UnlockImageFill->fillAmount(), 0.0f);
    EXPECT_EQ(world.unlockPercentageText->text, "%0");
}

TEST_F(EndOfLevelTest, WithEveryCarUnlockedTheEndPanelSaysComingSoonAndStillPays) {
    // The first unlock, at counter 0, gives car 1. At kPodiums - 1 the next would be car kPodiums,
    // one past the last podium.
    Preferences::SetInt("unlockCounter", GameWorld::kPodiums - 1);
    GameWorld world;
    world.StartGame();
    const float money = world.economy->money;
    FinishRace(world, true, true);
    EXPECT_TRUE(Shown(*world.levels->ComingSoontext));
    EXPECT_FALSE(Shown(world.levels->UnlockImage->gameObject()));
    EXPECT_TRUE(Shown(world.levels->rewardMultiplier->gameObject()));
    world.Frames(150);
    EXPECT_TRUE(log.Contains("CALLING ADD MONEY FUNC"));
    EXPECT_EQ(Preferences::GetInt("BossCounter"), 0) << "nothing is counted on this branch";
    world.levels->rewardMultiplier->skipButton->Press();
    world.Frames(60 * 4);
    // The full base of a won race is still paid, although neither the unlock nor the boss win is
    // counted.
    EXPECT_FLOAT_EQ(world.economy->money, money + 200.0f * world.upgrades->GetCurrentMoneyMultiplier());
    EXPECT_EQ(world.levelText->text, "DAY 2");
}

// The day's end stopped at each of its steps and started again on the same store: the end panel
// comes back with the reward still to claim, or the next day is built, and the day's win, boss,
// unlock and reward are each counted once.
TEST_F(EndOfLevelTest, ARestartAtAnyStepOfTheDaysEndResumesItAndCountsEverythingOnce) {
    // Kept in the order the day's end goes through them, because the first run below compares with
    // >= to decide how far to play.
    enum class Stop { Result, Offer, EndPanel, Claimed, Landed };
    struct Case {
        const char* what;
        Stop stop;
        bool panelAgain;  // else the next day at once
    };
    const Case cases[] = {{"after the result", Stop::Result, true},
                          {"on the upgrade offer", Stop::Offer, true},
                          {"on the end panel", Stop::EndPanel, true},
                          {"just after the claim", Stop::Claimed, false},
                          {"after the award landed", Stop::Landed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::DeleteAll();
        // The fourth win is the boss's and fills the bar.
        Preferences::SetInt("TotalWinCount", 3);
        Preferences::SetFloat("unlockFillAmount", 0.75f);
        float start = 0.0f, base = 0.0f, claimed = 0.0f;
        {
            // The block ends this world where the case stops it. Just the preference store carries
            // over, so whatever the second world knows about the day was saved by then.
            GameWorld world;
            world.StartGame();
            start = world.economy->money;
            base = 200.0f * world.upgrades->GetCurrentMoneyMultiplier();
            LevelManager& levels = *world.levels;
            // The steps of FinishRace are written out here because a case may have to stop between
            // them.
            levels.IsBossRace = true;
            levels.IsPlayerWon = true;
            levels.PlayerWonRace();
            if (c.stop != Stop::Result) levels.ActivateUpgradePanel();
            if (c.stop >= Stop::EndPanel) {
                levels.UpgradeOfferContinueButton->Press();
                world.Frames(30);
            }
            if (c.stop >= Stop::Claimed) {
                levels.rewardMultiplier->claimButton->Press();
                // Read from the store straight after the press, with no frame run: the payout is
                // saved at the claim and does not wait for the award to land.
                claimed = Preferences::GetFloat("money") - start;
                EXPECT_GT(claimed, base) << "a multiplied reward";
            }
            // Two seconds let the award land but stop short of the next day, as the check below
            // confirms.
            if (c.stop == Stop::Landed) world.Frames(60 * 2);
            EXPECT_EQ(world.levelText->text, "DAY 1") << "stopped before the next day";
        }

        GameWorld world;
        world.StartGame();
        LevelManager& levels = *world.levels;
        RewardMultiplier& reward = *levels.rewardMultiplier;
        // Checked before the second world runs a frame. From three wins and a bar at 0.75, the one
        // race must leave four wins, one boss and one unlock, however early the first run stopped.
        EXPECT_EQ(Preferences::GetInt("TotalWinCount"), 4);
        EXPECT_EQ(Preferences::GetInt("BossCounter"), 1);
        EXPECT_EQ(Preferences::GetInt("unlockCounter"), 1);
        EXPECT_EQ(levels.bossCounter, 1);
        if (c.panelAgain) {
            EXPECT_EQ(world.levelText->text, "DAY 1");
            ASSERT_TRUE(Shown(levels.EndPanel->gameObject()));
            EXPECT_TRUE(Shown(reward.gameObject()));
            EXPECT_FLOAT_EQ(reward.OriginalGold(), base) << "the won race's reward";
            EXPECT_EQ(levels.EndText->color, levels.WinColor);
            // Sprite 1 belongs to the car after the one just unlocked.
            EXPECT_EQ(levels.UnlockImage->sprite, world.garage->GetCarSpriteByIndex(1))
                << "the bar is the next car's: the unlock is kept";
            EXPECT_EQ(world.game->mainCanvas->alpha, 0.0f) << "the main screen stays under the panel";
            EXPECT_FALSE(Shown(world.garage->GarageButton->gameObject()));
            world.Frames(60 * 3);
            EXPECT_EQ(world.boss->canvasGroup->alpha, 1.0f);
            EXPECT_EQ(world.unlockPercentageText->text, "%0");
            EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), start) << "nothing paid yet";
            // A touch on the road does not start the run under the panel.
            world.TouchBegan(540, 900);
            // A touch takes effect in the next frame, so the press and the release both need
            // frames to reach the game.
            world.Frames(2);
            world.TouchEnded(540, 900);
            world.Frames(2);
            EXPECT_FALSE(world.Car()->IsGameStarted());
            ASSERT_TRUE(Shown(reward.skipButton->gameObject()));
            // Skipping pays the plain base, so in these cases the final money is start + base;
            // after a claim it is start plus the multiplied amount measured in the first run.
            reward.skipButton->Press();
            world.Frames(60 * 4);
        } else {
            EXPECT_FALSE(Shown(levels.EndPanel->gameObject()));
            EXPECT_EQ(world.game->mainCanvas->alpha, 1.0f);
        }
        EXPECT_EQ(world.levelText->text, "DAY 2");
        EXPECT_EQ(Preferences::GetInt("LoopingLevelIndex"), 1);
        EXPECT_EQ(Preferences::GetInt("TotalWinCount"), 4) << "one win";
        EXPECT_FLOAT_EQ(world.economy->money, start + (c.panelAgain ? base : claimed)) << "one payout";
        EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), world.economy->money);
        // Set in the cases that pressed claim in the first run. Those that came back to the panel
        // ended with skip, which leaves the flag unset.
        EXPECT_EQ(PlayerPrefKeys::GetDidClaimRewardMultiplier(), !c.panelAgain)
            << "used only with its payout";
        // The key marks a day's end in progress. Left behind, it would make the next start resume
        // a day that is already over.
        EXPECT_FALSE(Preferences::HasKey("DayEnd"));
        EXPECT_EQ(world.CarTemplate(), 1) << "the unlocked car";
    }
}

TEST_F(EndOfLevelTest, AStartAfterAPaidThirdDayBuildsDayFourWithItsCarOffer) {
    // The level indexes count from zero, so 2 is the third day and the start must move them to 3,
    // shown as "DAY 4".
    Preferences::SetInt("LoopingLevelIndex", 2);
    Preferences::SetInt("CurrentLevelIndex", 2);
    Preferences::SetInt("DayEnd", 3);
    GameWorld world;
    // Set before StartGame, since the offer is made while the day is being built.
    world.offers->availableCarOfferingIndexes = {0, 1, 2};
    world.StartGame();
    EXPECT_EQ(world.levelText->text, "DAY 4");
    EXPECT_EQ(world.BuiltTemplate(), 3);
    // The offer must come up although this world did not play the third day itself but resumed
    // after it.
    EXPECT_TRUE(world.carOfferPanel->activeSelf());
    EXPECT_EQ(Preferences::GetInt("LoopingLevelIndex"), 3);
    EXPECT_FALSE(Preferences::HasKey("DayEnd"));
}

}  // namespace
}  // namespace game_testing
