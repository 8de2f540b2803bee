/*
 * Checks how the computer opponents are set up and chosen: which podium each one mirrors, how its
 * car values change with the player's progress, when a boss replaces a regular opponent, and how
 * the player's nitro holds it back. Each test builds the race scene and works on the shared
 * opponents list, where the regular opponents come first and the bosses start at index 5. Expected
 * values are measured against BaseProperties(), the unmodified values an opponent starts from.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/sdk/RemoteConfigValues.h"
#include "tests/game/dragrace/DragRaceTestSupport.h"

namespace dragrace_testing {
namespace {

class DragRaceOpponentTest : public DragRaceTest {
protected:
    // The remote config values are static, and one test raises the difficulty adjustment; without
    // this reset the change would leak into later tests of the same process.
    ~DragRaceOpponentTest() override { ZephlinSDK::RemoteConfigValues::ResetToDefaults(); }
};

TEST_F(DragRaceOpponentTest, TheRegistryMirrorsThePodiumsInTierOrderAndBossKTakesPodiumKPlusOne) {
    Build();
    // Indexes 0 to 4 are regular opponents on podiums 0 to 4. Indexes 5 and 6 are bosses 0 and 1
    // on podiums 1 and 2, so their IDs repeat. Both lists need an entry for each registered
    // opponent.
    const int wantIDs[] = {0, 1, 2, 3, 4, 1, 2};
    const char* wantTiers[] = {"B", "B", "A", "S", "S+", "B", "A"};
    for (size_t i = 0; i < opponents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(opponents[i]->carID, wantIDs[i]);
        EXPECT_EQ(opponents[i]->carTier, wantTiers[i]);
        EXPECT_EQ(opponents[i]->BaseProperties(), PodiumProperties(wantIDs[i]));
    }
}

TEST_F(DragRaceOpponentTest, EarlyOpponentsAreSlowAndLaterOnesGetTheScaledRandomBoost) {
    Build();
    ZephlinSDK::RemoteConfigValues::dragRaceDifficultyAdjustment = 20.0f;
    DragRaceVehicleAI& ai = *opponents[2];
    const CarProperties base = ai.BaseProperties();
    struct Case {
        int looping, bosses;
        bool early;
    };
    // The cases sit on the thresholds: 15 against 16 for the first count, 3 against 4 for the
    // second. Either count being low is enough for the slow setup, as 15 with 9 and 40 with 3
    // show.
    for (const Case& c : {Case{15, 9, true}, Case{40, 3, true}, Case{16, 4, false}}) {
        SCOPED_TRACE(testing::Message() << c.looping << " " << c.bosses);
        // The boost is random, so one draw proves little. Repeating the call on the same opponent
        // also shows that boosts do not pile up from round to round.
        for (int round = 0; round < 20; ++round) {
            ai.InitializeVehicle(c.looping, c.bosses);
            const CarProperties& p = ai.carProperties;
            if (c.early) {
                // An early opponent speeds up faster but tops out sooner: a base top speed of 100
                // becomes 65, a base acceleration of 10 becomes 13.
                EXPECT_FLOAT_EQ(p.TopSpeed, base.TopSpeed * 0.65f);
                EXPECT_FLOAT_EQ(p.Acceleration, base.Acceleration * 1.3f);
                EXPECT_FLOAT_EQ(p.Handling, base.Handling * 1.3f);
            } else {
                // With the adjustment at 20, these bounds are 0.3 to 0.6 times it for top speed,
                // and 0.06 to 0.18 times it for acceleration and handling.
                EXPECT_GE(p.TopSpeed, base.TopSpeed + 6.0f);
                EXPECT_LE(p.TopSpeed, base.TopSpeed + 12.0f);
                EXPECT_GE(p.Acceleration, base.Acceleration + 1.2f);
                EXPECT_LE(p.Acceleration, base.Acceleration + 3.6f);
                EXPECT_GE(p.Handling, base.Handling + 1.2f);
                EXPECT_LE(p.Handling, base.Handling + 3.6f);
            }
            // The holder is the value the acceleration returns to after a temporary change, so it
            // has to match the freshly chosen one.
            EXPECT_EQ(ai.accelerationHolder, p.Acceleration);
            EXPECT_GE(ai.NosCount, 0);
            EXPECT_LE(ai.NosCount, 2);
        }
    }
}

TEST_F(DragRaceOpponentTest, ABossOfThePlayersTierIsWeakenedThenStrengthenedAndOtherTiersRacePlain) {
    Build();                                       // the player drives podium 0, tier B
    DragRaceVehicleAI& sameTier = *opponents[5];   // boss 0: podium 1, B
    DragRaceVehicleAI& otherTier = *opponents[6];  // boss 1: podium 2, A
    // Set to zero so that the bounds of 20 and 50 below hold without any adjustment on top.
    sameTier.difficultyAdjustment = 0.0f;
    const CarProperties base = sameTier.BaseProperties();
    sameTier.InitializeBossVehicle(3);
    EXPECT_FLOAT_EQ(sameTier.carProperties.TopSpeed, base.TopSpeed * 0.65f);
    EXPECT_FLOAT_EQ(sameTier.carProperties.Acceleration, base.Acceleration * 1.25f);
    EXPECT_FLOAT_EQ(sameTier.carProperties.Handling, base.Handling * 1.25f);
    // The change comes between three and four bosses beaten: at 3 the boss is still weakened, at 4
    // it is boosted.
    sameTier.InitializeBossVehicle(4);
    EXPECT_GE(sameTier.carProperties.TopSpeed, base.TopSpeed + 20.0f);
    EXPECT_LE(sameTier.carProperties.TopSpeed, base.TopSpeed + 50.0f);
    for (int bosses : {0, 4}) {
        otherTier.InitializeBossVehicle(bosses);
        EXPECT_EQ(otherTier.carProperties, otherTier.BaseProperties());
    }
}

TEST_F(DragRaceOpponentTest, ChoosingTheSameOpponentAgainStartsFromItsMirroredValues) {
    Build();
    DragRaceVehicleAI& ai = *opponents[0];
    ai.InitializeVehicle(0, 0);
    const CarProperties first = ai.carProperties;
    // If a call started from the already changed values, a second one would leave 0.65 * 0.65,
    // about 42 %, of the top speed.
    ai.InitializeVehicle(0, 0);
    ai.InitializeVehicle(0, 0);
    EXPECT_EQ(ai.carProperties, first);
}

TEST_F(DragRaceOpponentTest, TheBossRuleOnWinsAndBossesBeaten) {
    struct Case {
        int wins, bossCounter;
        bool boss;
    };
    // The boss races here come at 3 and 7 wins, the last place in a block of four, and only while
    // a boss is left: a counter of 2 has used up both, so 3 wins then give a regular opponent.
    const Case cases[] = {{3, 0, true},  {3, 1, true},  {7, 1, true},
                          {3, 2, false}, {4, 0, false}, {0, 0, false}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins, " << c.bossCounter << " bosses");
        engine::Preferences::SetInt(PlayerPrefKeys::TotalWinCount, c.wins);
        levels->bossCounter = c.bossCounter;
        // The choice depends on the saved win count and on bossCounter, so both are set before
        // this call.
        race->SetOpponentCar();
        EXPECT_EQ(levels->IsBossRace, c.boss);
        ASSERT_TRUE(race->dragVehicleAI);
        if (c.boss)
            EXPECT_EQ(race->dragVehicleAI.Get(), opponents[5 + static_cast<size_t>(c.bossCounter)]);
        else
            EXPECT_EQ(race->dragVehicleAI->carTier, "B");
        // The cases share one scene, so an opponent left active by an earlier choice would show up
        // in this count.
        int active = 0;
        for (DragRaceVehicleAI* ai : opponents) active += ai->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
    }
}

TEST_F(DragRaceOpponentTest, ThePlayersNitroPenaltyEndsWithItsBonusEvenAcrossAShift) {
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceNosTutorialDone, 1);
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
    Build();
    DragRaceVehicleAI& ai = *race->dragVehicleAI;
    // Without nitro of its own and with its first shift due after 1 s, the opponent behaves
    // predictably while the penalty lasts.
    ai.NosCount = 0;
    ai.shiftTime = 1.0f;
    ai.shiftTimeCounter = 0.0f;
    car->SetNitroCount(1);
    StartRacing();
    Frames(1);
    car->ActivateNos();
    EXPECT_EQ(ai.playerNosPenalty, 5.0f);
    Frames(70);  // the opponent shifts meanwhile
    ASSERT_GE(ai.currentGear, 1);
    // The full nitro time plus a second, so the bonus is over even if the 70 frames above are left
    // out of account.
    Frames(static_cast<int>(car->NosTime * 60.0f) + 60);
    EXPECT_EQ(ai.playerNosPenalty, 0.0f);
    // The shift happened under the penalty, so comparing with the holder shows that none of the
    // penalty stayed in the new gear's acceleration.
    EXPECT_EQ(ai.carProperties.Acceleration, ai.accelerationHolder);
}

TEST_F(DragRaceOpponentTest, EmptyLookListsAreSkippedWithOneLine) {
    Build();
    AIVehicleModifier& looks = *opponents[0]->GetComponent<AIVehicleModifier>();
    int lines = 0;
    for (int i = 0; i < 20; ++i) looks.ModifyVehicle();
    // Searching backwards from position 0 can match only at the very start, so this counts the
    // lines that begin with "No ".
    for (const std::string& line : log.Lines()) lines += line.rfind("No ", 0) == 0 ? 1 : 0;
    EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace dragrace_testing
