// The layout along the track: money rows, gate slots against the sections, bottles and walls.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/BrickWall.h"
#include "game/core/Nitro.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

// Each test fills in a LevelData record, installs it as the first level through Build and reads
// back where things ended up. The track is straight along +z from the origin, so a distance along
// it is also a world z, and expected positions can be written down in metres. Sections follow one
// rule at their edges: the start belongs to the section and the end does not. That rule decides
// which gate slots and walls are dropped.
class LevelLayoutTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // The first level built from this record, on a track of the given length.
    static WorldOptions Track(float length, int coins = 8) {
        WorldOptions options;
        options.trackLength = length;
        options.coins = coins;
        return options;
    }
    // The record has to be in place before StartGame, which builds from it. The prefab name is set
    // here because the tests' records leave it out, and the level is built from the template it
    // names.
    static void Build(GameWorld& world, const LevelData& record) {
        world.levels->levelData[0] = record;
        world.levels->levelData[0].targetLevelPrefab = "Level0";
        world.StartGame();
    }
    // Distance along the track of every object of T under the level, in child order.
    template <class T>
    static std::vector<engine::Vector3> Placed(GameWorld& world) {
        std::vector<engine::Vector3> out;  // x sideways, y up, z the distance
        // Objects come in child order, which the tests expect to match the order of the record's
        // list rather than the order along the track.
        for (T* item : world.CurrentLevel()->gameObject().GetComponentsInChildren<T>()) {
            const engine::SplinePositioner& p = *item->positioner;
            out.push_back({p.motionOffset.x, p.motionOffset.y, static_cast<float>(p.distance())});
        }
        return out;
    }
    // The tests compare these with ==, without a tolerance, so expected distances need to be exact
    // as floats, such as 80.5.
    static std::vector<float> GateDistances(GameWorld& world) {
        std::vector<float> out;
        for (const Ref<GateGroup>& group : world.CurrentLevel()->gateGroups)
            out.push_back(static_cast<float>(group->positioner->distance()));
        return out;
    }
};

TEST_F(LevelLayoutTest, MoneySectionHoldsARowEveryThreeMetresAtLeastThreeMetresBeforeItsEnd) {
    struct Case {
        float length;
        int rows;
    };
    // Rows stand at 103, 106, 109 m and so on, as long as 3 m remain before the end. A length of
    // 5.9 ends at 105.9, and 103 is past 102.9, so there is no row; 9 ends at 109 and takes 103
    // and 106; 14 ends at 114, where a fourth row at 112 would be past 111.
    const Case cases[] = {{6.0f, 1}, {5.9f, 0}, {8.9f, 1}, {9.0f, 2}, {12.0f, 3}, {14.0f, 3}};
    const float columns[] = {-2.0f, -0.67f, 0.66f, 1.99f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        GameWorld world(Track(300.0f, 16));
        LevelData record;
        record.levelSettings.resize(4);
        record.hasMoneyCollectSection = true;
        record.moneyStartEndPositions = {100.0f, 100.0f + c.length};
        Build(world, record);
        ASSERT_EQ(world.ActiveCoins(), 4 * c.rows);
        int k = 0;
        for (const Ref<MoneyCollectible>& coin : world.pool->moneyPool) {
            // Coins are lent in pool order, so k counts only the placed ones and gives the place
            // of each: k = 5 is row 1, column 1, at 106 m and x = -0.67.
            if (!coin->gameObject().activeSelf()) continue;
            const int row = k / 4, column = k % 4;
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            EXPECT_NEAR(coin->positioner->distance(), 103.0 + 3.0 * row, 1e-3);
            const engine::Vector3 p = coin->transform().position();
            EXPECT_NEAR(p.x, columns[column], 1e-4);
            EXPECT_NEAR(p.y, 0.33f, 1e-4);
            EXPECT_NEAR(p.z, 103.0f + 3.0f * static_cast<float>(row), 1e-3);
            ++k;
        }
        // The strip on the road is shown whenever the record has the section, even for the 5.9 m
        // case that holds no coins.
        EXPECT_TRUE(world.levels->currentLevel->moneyCollectMesh->gameObject().activeSelf());
        EXPECT_NEAR(world.levels->currentLevel->moneyCollectMesh->offset.y, 0.01f, 1e-6);
    }
}

TEST_F(LevelLayoutTest, AnEmptyPoolLeavesTheRestOfTheSectionBareWithOneLine) {
    GameWorld world(Track(300.0f, 6));
    LevelData record;
    record.levelSettings.resize(4);
    record.hasMoneyCollectSection = true;
    record.moneyStartEndPositions = {100.0f, 112.0f};  // three rows: twelve coins
    Build(world, record);
    // The six coins fill row 0 and half of row 1. Rows count from 0, so the message names row 1,
    // the first one left incomplete.
    EXPECT_EQ(world.ActiveCoins(), 6);
    EXPECT_TRUE(
        log.Contains("Coin pool of 6 is empty: Level0 has no coins from row 1 of its money section on"));
}

TEST_F(LevelLayoutTest, GateSlotOnASectionsEndGetsAGroupAndOneOnItsStartDoesNot) {
    // 375 m and four slots: 30, 130, 230 and 330 m.
    for (const bool drift : {true, false}) {
        SCOPED_TRACE(drift ? "drift" : "money");
        GameWorld world(Track(375.0f, 64));
        LevelData record;
        record.levelSettings.resize(4);
        record.hasDriftSection = drift;
        record.hasMoneyCollectSection = !drift;
        (drift ? record.driftStartEndPositions : record.moneyStartEndPositions) = {130.0f, 230.0f};
        Build(world, record);
        // The section runs from 130 to 230 m. The slot at 130 is dropped, the one at 230 stays,
        // and both kinds of section behave alike.
        EXPECT_EQ(GateDistances(world), (std::vector<float>{30.0f, 230.0f, 330.0f}));
    }
}

TEST_F(LevelLayoutTest, SkippedSlotsDropTheirSettingsAndTheGroupsStayInTrackOrder) {
    // 325 m and six slots every 50 m from 30 m; the drift section covers slots 2 and 3.
    GameWorld world(Track(325.0f));
    LevelData record;
    record.levelSettings.resize(6);
    // A different offset for each slot shows which settings a surviving group received.
    for (int k = 0; k < 6; ++k)
        record.levelSettings[static_cast<size_t>(k)].positionZOffset = 0.5f * static_cast<float>(k);
    record.hasDriftSection = true;
    record.driftStartEndPositions = {120.0f, 200.0f};
    Build(world, record);
    // Slots 2 and 3, at 130 and 180 m, are dropped together with their offsets. Slot 4 keeps its
    // own 2 m and lands at 230 + 2 = 232; had the settings been closed up, it would have taken
    // slot 2's 1 m and stood at 231.
    EXPECT_EQ(GateDistances(world), (std::vector<float>{30.0f, 80.5f, 232.0f, 282.5f}));
    for (const Ref<GateGroup>& group : world.CurrentLevel()->gateGroups) {
        EXPECT_TRUE(group->gameObject().activeSelf());
        EXPECT_EQ(group->transform().parent(), &world.CurrentLevel()->transform());
    }
    const Level& level = *world.CurrentLevel();
    EXPECT_TRUE(level.driftMesh->gameObject().activeSelf());
    // The mesh is clipped by fractions of the track length, not metres: 120 m of 325 is about
    // 0.369 and 200 m about 0.615.
    EXPECT_NEAR(level.driftMesh->clipFrom, 120.0 / 325.0, 1e-6);
    EXPECT_NEAR(level.driftMesh->clipTo, 200.0 / 325.0, 1e-6);
    EXPECT_NEAR(level.driftEndIndicator->transform().position().z, 200.0f, 1e-3);
    EXPECT_FALSE(level.moneyCollectMesh->gameObject().activeSelf());
    EXPECT_FALSE(level.moneyStartIndicator->gameObject().activeSelf());
}

TEST_F(LevelLayoutTest, OnlyTheMoneySectionKeepsWallsOutAndBottlesGoEverywhere) {
    GameWorld world(Track(300.0f, 16));
    LevelData record;
    record.levelSettings.resize(4);
    record.hasDriftSection = true;
    record.driftStartEndPositions = {100.0f, 150.0f};
    record.hasMoneyCollectSection = true;
    record.moneyStartEndPositions = {200.0f, 212.0f};
    // The first number is the sideways place and the second the distance. The walls at 200, the
    // money section's start, and at 205 are dropped; the one at 212, its end, stays, as does the
    // one at 120 inside the drift section.
    record.brickWallPositionList = {{1, 120}, {-1, 200}, {0, 205}, {1, 212}, {-1, 60}};
    record.nosPositionList = {{-1, 120}, {1, 205}, {0, 200}, {1, 212}};
    Build(world, record);
    EXPECT_EQ(Placed<BrickWall>(world),
              (std::vector<engine::Vector3>{{1, 0, 120}, {1, 0, 212}, {-1, 0, 60}}));
    // All four bottles stay, those inside the money section included, raised 0.5 above the track.
    EXPECT_EQ(Placed<Nitro>(world), (std::vector<engine::Vector3>{
                                        {-1, 0.5f, 120}, {1, 0.5f, 205}, {0, 0.5f, 200}, {1, 0.5f, 212}}));
    for (Nitro* nitro : world.CurrentLevel()->gameObject().GetComponentsInChildren<Nitro>())
        EXPECT_NEAR(nitro->transform().position().z, static_cast<float>(nitro->positioner->distance()), 1e-3);

    // Held as a Ref so that it can be tested after the next level has replaced this one and a
    // frame has run.
    Ref<BrickWall> wall(world.CurrentLevel()->gameObject().GetComponentInChildren<BrickWall>());
    world.levels->LoadNextLevel();
    world.Frames(1);
    EXPECT_FALSE(wall) << "walls and bottles die with their level";
}

}  // namespace
}  // namespace game_testing
