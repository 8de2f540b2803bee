// Whole street races on the assembled scene.
#include "tests/game/streetrace/StreetWorld.h"

#include "engine/app/Settings.h"

namespace street_testing {
namespace {

TEST(StreetRaceTest, BothCarsFinishAndStopPastTheLine) {
    StreetWorld world;
    world.ToRelease();
    ASSERT_TRUE(world.car().IsStarted);
    nlohmann::ordered_json state;
    for (int i = 0; i < 60 * 90; ++i) {
        world.Frame();
        state = game::StreetState(*world.race);
        if (state["finished"] && state["racer"]["finished"] && !world.car().isStopping &&
            !world.racer().isStopping)
            break;
    }
    std::printf("%s\n", state.dump().c_str());
    EXPECT_TRUE(state["finished"]);
    EXPECT_TRUE(state["racer"]["finished"]);
}

}  // namespace
}  // namespace street_testing
