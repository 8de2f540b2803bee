// A runner level driven through the protocol, from the first touch to the runner end.
#include <gtest/gtest.h>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

json Touch(const char* phase, int x, int y) {
    return {{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}};
}

TEST(RunnerScenario, TouchDragAndDriveToTheRunnerEnd) {
    GameProcess game({"--seed", "5"});
    // Record 1 has a money section of 36 m: eleven rows of four coins. It is read when the
    // loading screen ends.
    ASSERT_EQ(
        game.Send({{"cmd", "setpref"}, {"key", "CurrentLevelIndex"}, {"type", "int"}, {"value", 1}})["ok"],
        true);
    json state;
    for (int i = 0; i < 60 * 10 && !state.contains("runner"); ++i) {
        game.Step(10);
        state = game.Send({{"cmd", "state"}});
    }
    ASSERT_TRUE(state.contains("runner")) << state;
    EXPECT_EQ(state["levelIndex"], 1);
    EXPECT_EQ(state["runner"]["coinsPlaced"], 44);
    const double money = state["money"].get<double>();
    game.Step(30);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["runner"]["started"], false)
        << "the car waits for the first touch";

    // Above the main screen's buttons; then 200 px to the right: 4 x 1.5 x 200 / 1080 m.
    game.Send(Touch("began", 540, 1300));
    game.Step(1);
    game.Send(Touch("moved", 740, 1300));
    game.Step(1);
    game.Send(Touch("ended", 740, 1300));
    game.Step(60);
    state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["runner"]["started"], true);
    EXPECT_NEAR(state["runner"]["offsetX"].get<double>(), 200.0 * 6 / 1080, 1e-3);
    EXPECT_EQ(state["panels"]["mainCanvas"], false);

    int frames = 0;
    while (frames < 60 * 60 && state["runner"]["ended"] == false) {
        game.Step(30);
        frames += 30;
        state = game.Send({{"cmd", "state"}});
    }
    ASSERT_EQ(state["runner"]["ended"], true) << state;
    EXPECT_GT(frames, 60 * 25) << "about half a minute of runner";
    EXPECT_LT(frames, 60 * 40);
    EXPECT_EQ(state["runner"]["coinsPlaced"], 0) << "the coins are back in the pool";
    const double earned = state["money"].get<double>() - money;
    EXPECT_GT(earned, 0.0) << "the coins of the money section";
    EXPECT_EQ(static_cast<int>(earned) % 5, 0);

    game.Step(160);  // the 2.5 s slide
    state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["runner"]["percent"], 1.0);
    EXPECT_NEAR(state["runner"]["offsetX"].get<double>(), 1.0, 1e-5);
    json car = game.Send({{"cmd", "find"}, {"object", "Car_Dacia"}});
    ASSERT_EQ(car["found"], true);
    // The track ends at (0, 0, 520) heading along +z: 1 m to the right is +x.
    EXPECT_NEAR(car["position"][0].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(car["position"][2].get<double>(), 520.0, 1e-2);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// The sliding hint hand is a picture: a tap right on it reaches the car and starts the run.
TEST(RunnerScenario, ATapOnTheSwipeHintHandStartsTheRun) {
    GameProcess game({"--seed", "5"});
    json state;
    for (int i = 0; i < 60 * 10 && !state.contains("runner"); ++i) {
        game.Step(10);
        state = game.Send({{"cmd", "state"}});
    }
    ASSERT_TRUE(state.contains("runner")) << state;
    game.Step(17);  // the hand is somewhere along its slide, not at either end
    const json hand = game.Send({{"cmd", "find"}, {"object", "hand"}});
    ASSERT_EQ(hand["activeInHierarchy"], true) << hand;
    const int x = static_cast<int>(hand["position"][0].get<double>());
    const int y = static_cast<int>(hand["position"][1].get<double>());
    game.Send(Touch("began", x, y));
    game.Step(1);
    game.Send(Touch("ended", x, y));
    game.Step(30);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["runner"]["started"], true) << "tapped at " << x << ", " << y;
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// A full-screen advert holds the game as a phone holds an app under one: the car, game time and
// the touches stop until the advert closes, then the run goes on where it was.
TEST(RunnerScenario, AFullScreenAdvertHoldsTheRunUntilItCloses) {
    GameProcess game({"--seed", "5"});
    game.Step(440);
    game.Send(Touch("began", 540, 1300));
    game.Step(1);
    game.Send(Touch("ended", 540, 1300));
    game.Step(60);
    const json before = game.Send({{"cmd", "state"}});
    ASSERT_EQ(before["runner"]["started"], true) << before;

    ASSERT_EQ(game.Send({{"cmd", "ads"}, {"length", 2}, {"viewer", "person"}, {"show", "rewarded"}})["ok"],
              true);
    game.Step(120);
    game.Send(Touch("began", 300, 1300));  // a drag under the advert does not steer
    game.Step(1);
    game.Send(Touch("ended", 700, 1300));
    game.Step(30);
    json held = game.Send({{"cmd", "state"}});
    EXPECT_EQ(held["ad"]["format"], "rewarded");
    EXPECT_EQ(held["ad"]["rewardEarned"], true) << "watched to its end, still on screen";
    EXPECT_EQ(held["time"], before["time"]) << "game time stood still";
    EXPECT_EQ(held["runner"]["percent"], before["runner"]["percent"]);
    EXPECT_EQ(held["runner"]["offsetX"], before["runner"]["offsetX"]);

    // The close button at the top right, 90 canvas units in from the corner.
    game.Send(Touch("began", 1080 - 90, 1920 - 90));
    game.Step(1);
    game.Send(Touch("ended", 1080 - 90, 1920 - 90));
    game.Step(2);
    held = game.Send({{"cmd", "state"}});
    EXPECT_EQ(held["ad"]["format"], "none");
    game.Step(60);
    const json after = game.Send({{"cmd", "state"}});
    EXPECT_GT(after["runner"]["percent"].get<double>(), before["runner"]["percent"].get<double>());
    EXPECT_NEAR(after["time"].get<double>() - before["time"].get<double>(), 62.0 / 60.0, 0.02);
}

}  // namespace
