// The drag race of the assembled scene: its interface, the race objects of one level and the
// state answer's drag group.
#include <gtest/gtest.h>

#include "game/dragrace/DragRaceVehicleAI.h"
#include "game/scene/DragRacePrefabs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

TEST(DragRacePrefabsTest, EveryOpponentGetsItsOwnCarAndTheRaceIsWiredToTheInterface) {
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
    GameWorld world;
    world.StartGame();
    world.Frames(1);
    DragRaceManager* race = world.RaceManager();
    ASSERT_TRUE(race);

    EXPECT_EQ(race->Tier_B_Cars.size() + race->Tier_A_Cars.size() + race->Tier_S_Cars.size() +
                  race->Tier_S_Plus_Cars.size(),
              11u);
    EXPECT_EQ(race->BossCars.size(), 10u);
    for (const auto* list : {&race->Tier_B_Cars, &race->Tier_S_Plus_Cars, &race->BossCars})
        for (const engine::Ref<engine::GameObject>& car : *list) {
            SCOPED_TRACE(car->name);
            EXPECT_TRUE(car->GetComponent<DragRaceVehicleAI>()->CarBody) << "a car model of its own";
        }
    ASSERT_TRUE(race->dragVehicleAI);
    EXPECT_TRUE(race->dragVehicleAI->gameObject().activeSelf());
    EXPECT_NEAR(race->finishPercent, 0.4f, 1e-6);
    UIManager* ui = world.ui;
    EXPECT_TRUE(ui->NosRewardPanel && ui->NosRewardWatchButton && ui->NosRewardNoThanksButton);
    EXPECT_EQ(race->dragVehicle->ShiftButton->gameObject().name, "ShiftButton");
    EXPECT_EQ(race->dragVehicle->NosButton->gameObject().name, "NosButton");

    const auto state = DragRaceState(*race);
    EXPECT_EQ(state["result"], "none");
    EXPECT_EQ(state["started"], false);
    EXPECT_EQ(state["opponent"]["tier"], "B");
    // The fixture settings carry no attribution token; the race adds no line of its own.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Attribution: no app token; not started"});
}

}  // namespace
}  // namespace game_testing
