// Whole street races on the assembled scene, from the start to both cars standing past the line.
#include "tests/game/streetrace/StreetWorld.h"

#include "engine/config/Settings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/assets/ModelLibrary.h"
#include "game/scene/GameScene.h"

namespace street_testing {
namespace {

using Json = nlohmann::ordered_json;

game::StreetContent Shipped() {
    const std::vector<std::string> models = game::GameModels().CarNames();
    game::StreetContent content;
    auto error = game::LoadStreetContent(engine::ContentDir(), content, &models);
    // A load error is recorded as a failure but does not stop here; the content is returned as it
    // stands.
    EXPECT_FALSE(error) << *error;
    return content;
}

// Runs until both cars stand still past the finish (at most two minutes); the state answers
// of every second, as a bot would read them.
std::vector<Json> RunRace(StreetWorld& world) {
    std::vector<Json> states;
    for (int i = 0; i < 60 * 120; ++i) {
        world.Frame();
        // The first sample is taken right after the first frame, then one every 60 frames.
        if (i % 60 == 0) states.push_back(game::StreetState(*world.race));
        // A disabled follower marks a car that has finished stopping, so the loop waits for the
        // slower of the two.
        if (!world.car().splineFollower->enabled() && !world.racer().splineFollower->enabled()) break;
    }
    // The end rarely falls on a whole second, so the final state is added separately and the last
    // entry shows both cars at rest.
    states.push_back(game::StreetState(*world.race));
    return states;
}

TEST(StreetRaceTest, BothCarsFinishAndStopPastTheLine) {
    for (bool shipped : {false, true}) {
        SCOPED_TRACE(shipped ? "shipped content" : "fixture");
        const game::StreetContent content = shipped ? Shipped() : Fixture();
        StreetWorld world(content);
        const std::vector<Json> states = RunRace(world);
        const Json& last = states.back();
        EXPECT_TRUE(last["started"]);
        EXPECT_TRUE(last["finished"]);
        EXPECT_TRUE(last["racer"]["finished"]);
        // The player's figures stand at the top level of the state and the racer's under their own
        // key, with the same field names, so one loop checks both.
        for (const Json* car : {&last, &last["racer"]}) {
            EXPECT_EQ((*car)["speed"], 0.0f);
            EXPECT_GT((*car)["percent"].get<double>(), content.road.finishPercent);
            EXPECT_LT((*car)["percent"].get<double>(), 1.0);
        }
        EXPECT_FALSE(world.car().isStopping);
        EXPECT_EQ(world.race->virtualCamera->follow.Get(), &world.scene.Find("FinishLine")->transform())
            << "the finish took the camera";
        EXPECT_EQ(states.front()["countdown"], "") << "nothing shows in the first two seconds";
        EXPECT_FALSE(states.front()["started"]);
        if (shipped) {
            int knocked = 0;
            // A knocked obstacle is switched off some seconds after its hit, so inactive objects
            // are counted once the race is over.
            for (const auto& obstacle : world.race->Obstacles)
                knocked += !obstacle->gameObject().activeSelf();
            EXPECT_GT(knocked, 0) << "the cars met obstacle cars on the way";
        }
    }
}

TEST(StreetRaceTest, TheSameSeedRunsTheSameRace) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Building a new world seeds the random generator again, here with 11, so both runs start
        // from the same state.
        StreetWorld world(Shipped(), 11);
        std::string all;
        // Every sampled state is joined into one text, so a difference at any sampled second fails
        // the comparison, not just a different result at the end.
        for (const Json& s : RunRace(world)) all += s.dump() + "\n";
        if (run == 0)
            first = all;
        else
            EXPECT_EQ(all, first);
    }
}

}  // namespace
}  // namespace street_testing
