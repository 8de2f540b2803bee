// The first level driven down its left lane through two gates, across into the wall and back, read through
// the protocol: the car's power number and the colours of the gates ahead.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

json Touch(const char* phase, int x, int y) {
    return {{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}};
}

// Gate `name` of gate group `group` in the state answer.
json GateOf(const json& state, size_t group, const std::string& name) {
    for (const json& gate : state["gates"][group]["gates"])
        if (gate["name"] == name) return gate;
    return json();
}

std::string Label(GameProcess& game) {
    return game.Send({{"cmd", "text"}, {"object", "Car_Dacia/powerText"}})["text"].get<std::string>();
}

// Record 0: exhaust 1 (15) | spoiler 0 (3.8) at 30 m, engine 0 (11.2) | rims 2 (18.8) at 132 m, a
// wall at 200 m, paint | tint at 233 m and exhaust 3 (30) | engine 2 (30) at 335 m.
TEST(TuningScenario, TwoGatesAndAWallMoveThePowerAndRecolourTheGatesAhead) {
    GameProcess game({"--seed", "3"});
    json state;
    for (int i = 0; i < 100 && !(state.contains("runner") && state.contains("gates")); ++i) {
        game.Step(10);
        state = game.Send({{"cmd", "state"}});
    }
    ASSERT_TRUE(state.contains("gates")) << state;
    ASSERT_EQ(state["gates"].size(), 5u);
    EXPECT_EQ(GateOf(state, 0, "gate1")["color"], "best") << "15 against 3.8 as built";
    EXPECT_EQ(GateOf(state, 0, "gate2")["color"], "good");
    EXPECT_EQ(GateOf(state, 0, "gate1")["text"], "  +15 <sprite index=0>");

    // Down the left lane: 315 px of drag is 1.75 m.
    game.Send(Touch("began", 540, 1300));
    game.Step(1);
    game.Send(Touch("moved", 225, 1300));
    game.Step(1);
    game.Send(Touch("ended", 225, 1300));
    auto driveTo = [&](double percent) {
        for (int i = 0; i < 200 && state["runner"]["percent"].get<double>() < percent; ++i) {
            game.Step(10);
            state = game.Send({{"cmd", "state"}});
        }
    };

    driveTo(0.1);  // 48 m
    EXPECT_EQ(state["tuning"]["total"], 15.0);
    EXPECT_EQ(state["tuning"]["parts"], json::array({"Exhaust"}));
    EXPECT_EQ(GateOf(state, 0, "gate1")["shown"], false) << "the gate driven through";
    EXPECT_EQ(GateOf(state, 0, "gate2")["color"], "best") << "net 3.8 against the used gate's 0";
    EXPECT_EQ(GateOf(state, 3, "gate1")["text"], "  +15 <sprite index=0>") << "exhaust 30 over the 15 fitted";
    EXPECT_EQ(GateOf(state, 3, "gate1")["color"], "good");
    EXPECT_EQ(GateOf(state, 3, "gate2")["color"], "best");
    EXPECT_EQ(Label(game), "+15 <sprite index=0>");

    driveTo(0.3);  // 145 m
    EXPECT_NEAR(state["tuning"]["total"].get<double>(), 26.2, 1e-4);
    EXPECT_EQ(state["tuning"]["parts"], json::array({"Exhaust", "Engine"}));
    EXPECT_EQ(GateOf(state, 3, "gate2")["text"], "  +19 <sprite index=0>")
        << "engine 30 over the 11.2 fitted, shown whole";
    EXPECT_EQ(GateOf(state, 3, "gate2")["color"], "best");

    // The wall stands across the right of the road: into it, and back to the left lane after.
    auto drag = [&](int from, int to) {
        game.Send(Touch("began", from, 1300));
        game.Step(1);
        game.Send(Touch("moved", to, 1300));
        game.Step(1);
        game.Send(Touch("ended", to, 1300));
    };
    drag(225, 855);
    driveTo(0.45);  // 217 m: past the wall, before the paint
    drag(855, 225);
    ASSERT_EQ(state["tuning"]["parts"].size(), 1u) << "the wall knocked one part off";
    const bool exhaustLeft = state["tuning"]["parts"][0] == "Exhaust";
    EXPECT_NEAR(state["tuning"]["total"].get<double>(), exhaustLeft ? 15.0 : 11.2, 1e-4);
    EXPECT_EQ(state["tuning"][exhaustLeft ? "engine" : "exhaust"], 0.0);
    game.Step(40);
    EXPECT_EQ(Label(game), exhaustLeft ? "+15 <sprite index=0>" : "+11 <sprite index=0>");
    state = game.Send({{"cmd", "state"}});
    // A wall re-evaluates nothing: the gates ahead show the nets of the last gate passed.
    EXPECT_EQ(GateOf(state, 3, "gate2")["text"], "  +19 <sprite index=0>");

    driveTo(0.5);  // 241 m: through the paint gate, which re-evaluates
    EXPECT_NEAR(state["tuning"]["total"].get<double>(), exhaustLeft ? 15.0 : 11.2, 1e-4)
        << "paint has no power";
    EXPECT_EQ(GateOf(state, 3, "gate1")["text"],
              exhaustLeft ? "  +15 <sprite index=0>" : "  +30 <sprite index=0>");
    EXPECT_EQ(GateOf(state, 3, "gate2")["text"],
              exhaustLeft ? "  +30 <sprite index=0>" : "  +19 <sprite index=0>");
    EXPECT_EQ(GateOf(state, 3, "gate1")["color"], exhaustLeft ? "good" : "best");
    EXPECT_EQ(GateOf(state, 3, "gate2")["color"], exhaustLeft ? "best" : "good");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
