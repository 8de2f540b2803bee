// The street race through the protocol: the countdown, steering, nitro and both cars' finish.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

// Drives the street race from countdown to finish through a GameProcess, reading the "street" part
// of the state answer after stepping frames. Touch builds one phase of a finger's drag; the phases
// go in the order began, moved, ended, with at least one frame stepped after each so that the game
// sees them apart. One test releases the finger after a small slide, the other never does.
json Touch(const char* phase, int x, int y) {
    return {{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}};
}

TEST(StreetScenario, CountdownSteerNitroAndBothCarsFinish) {
    GameProcess game({"--scene", "street", "--seed", "3"});
    // 246 frames, or 4.1 s, while the countdown still shows its first number; the next step brings
    // the total to 438.
    game.Step(4 * 60 + 6);
    json street = game.Send({{"cmd", "state"}})["street"];
    EXPECT_EQ(street["countdown"], "3");
    EXPECT_EQ(street["started"], false);
    game.Step(3 * 60 + 12);  // 7.3 s
    street = game.Send({{"cmd", "state"}})["street"];
    ASSERT_EQ(street["started"], true) << street;
    EXPECT_EQ(street["countdown"], "");
    EXPECT_TRUE(street.contains("racer"));

    game.Step(3 * 60);  // above 60: the button is on and the steering at full gain
    ASSERT_EQ(game.Send({{"cmd", "click"}, {"object", "NosButton"}})["ok"], true);
    game.Step(1);
    street = game.Send({{"cmd", "state"}})["street"];
    EXPECT_EQ(street["nos"], true);
    EXPECT_EQ(street["nosCount"], 1);
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "NosCountText"}})["text"], "x1");

    const double before = game.Send({{"cmd", "state"}})["street"]["offsetX"].get<double>();
    game.Send(Touch("began", 540, 1000));
    game.Step(1);
    // Two pixels left of the start is enough to show the direction of the slide.
    game.Send(Touch("moved", 538, 1000));
    game.Step(3);
    game.Send(Touch("ended", 538, 1000));
    game.Step(1);
    street = game.Send({{"cmd", "state"}})["street"];
    EXPECT_LT(street["offsetX"].get<double>(), before) << "slid to the left";

    // Steps a second at a time for at most 120 s. Both cars must also have stopped, as a car may
    // cross the line while still rolling.
    for (int i = 0; i < 120 && !(street["finished"] == true && street["racer"]["finished"] == true &&
                                 street["speed"] == 0.0 && street["racer"]["speed"] == 0.0);
         ++i) {
        game.Step(60);
        street = game.Send({{"cmd", "state"}})["street"];
    }
    EXPECT_EQ(street["finished"], true) << street;
    EXPECT_EQ(street["racer"]["finished"], true) << street;
    EXPECT_EQ(street["speed"], 0.0);
    EXPECT_EQ(street["racer"]["speed"], 0.0);
    EXPECT_EQ(game.Finish(), 0);
}

// A drag of a tenth of the screen held after it moved: the car stays on the road (9 m wide) and
// finishes.
TEST(StreetScenario, AHeldDragStillReachesTheFinish) {
    GameProcess game({"--scene", "street"});
    // 673 frames is about 11.2 s, well after the start seen by 7.3 s in the test above.
    game.Step(673);
    game.Send(Touch("began", 540, 1000));
    game.Step(1);
    game.Send(Touch("moved", 640, 1000));
    // No "ended" phase follows, so the finger stays down for these 40 s.
    game.Step(2400);
    const json street = game.Send({{"cmd", "state"}})["street"];
    EXPECT_EQ(street["finished"], true) << street;
    // Half of the 9 m road lies on either side of offset 0, hence 4.5.
    EXPECT_LE(std::fabs(street["offsetX"].get<double>()), 4.5) << street;
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "speedText"}})["text"], "0 KM/H");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
