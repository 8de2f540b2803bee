// A day-1 level through the protocol from the first touch to the upgrade offer: once won with
// shifts in the perfect window and nitro, once lost without a shift.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

struct Outcome {
    json drag;          // the drag group when the upgrade offer showed
    int resultChanges;  // how often drag.result changed from one answer to the next
    int frames;         // frames from the first touch to the upgrade offer
};

json Touch(const char* phase) { return {{"cmd", "touch"}, {"phase", phase}, {"x", 540}, {"y", 1300}}; }

// Plays day 1; with shift, the player shifts inside the window and fires nitro from gear 2.
Outcome PlayDayOne(GameProcess& game, bool shift) {
    game.Step(440);
    game.Send(Touch("began"));
    game.Step(1);
    game.Send(Touch("ended"));
    Outcome out{json(), 0, 0};
    std::string result = "none";
    for (int frames = 0; frames < 60 * 150; frames += 2) {
        game.Step(2);
        const json state = game.Send({{"cmd", "state"}});
        if (state["panels"]["UpgradeOfferPanel"] == true) {
            out.drag = state["drag"];
            out.frames = frames;
            break;
        }
        if (!state.contains("drag")) continue;
        const json& d = state["drag"];
        if (d["result"] != result) {
            result = d["result"].get<std::string>();
            ++out.resultChanges;
        }
        if (!shift || d["started"] != true || d["result"] != "none") continue;
        const double rpm = d["tachometer"].get<double>();
        if (rpm >= d["minRange"].get<double>() && rpm <= d["maxRange"].get<double>()) {
            EXPECT_EQ(game.Send({{"cmd", "click"}, {"object", "ShiftButton"}})["ok"], true);
        }
        // Refused while a bottle burns; the count shows what was fired.
        if (d["nos"].get<int>() > 0 && d["gear"].get<int>() >= 2)
            game.Send({{"cmd", "click"}, {"object", "NosButton"}});
    }
    return out;
}

// The progression events of the analytics stream, as "status name".
std::vector<std::string> Progression(GameProcess& game) {
    std::vector<std::string> seen;
    const json events = game.Send({{"cmd", "events"}});
    for (const json& e : events["analytics"])
        if (e.value("type", "") == "progression")
            seen.push_back(e["status"].get<std::string>() + " " + e["name"].get<std::string>());
    return seen;
}

TEST(DragRaceScenario, GoodShiftsAndNitroWinTheFirstRace) {
    GameProcess game({"--seed", "3"});
    const Outcome out = PlayDayOne(game, true);
    ASSERT_TRUE(out.drag.is_object()) << "the upgrade offer never showed";
    EXPECT_EQ(out.drag["result"], "won");
    EXPECT_EQ(out.resultChanges, 1) << "one result per race";
    EXPECT_GE(out.drag["gear"].get<int>(), 3);
    EXPECT_LT(out.drag["nos"].get<int>(), 4) << "nitro was fired";
    EXPECT_EQ(Progression(game), (std::vector<std::string>{"Complete Level_0"}));
    // The win is stored with the result, and with it that the day is finished.
    const json prefs = game.Send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["TotalWinCount"]["value"], 1);
    EXPECT_EQ(prefs["DayEnd"]["value"], 1);
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"object", "RaceCanvas"}})["activeInHierarchy"], false);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(DragRaceScenario, NoShiftLosesAndStillReachesTheUpgradeOffer) {
    GameProcess game({"--seed", "3"});
    // Lessons done, so that nothing waits for a shift.
    for (const char* key : {"DragRaceShiftTutorialDone", "DragRaceNosTutorialDone"})
        ASSERT_EQ(game.Send({{"cmd", "setpref"}, {"key", key}, {"type", "int"}, {"value", 1}})["ok"], true);
    const Outcome out = PlayDayOne(game, false);
    ASSERT_TRUE(out.drag.is_object()) << "the upgrade offer never showed";
    EXPECT_EQ(out.drag["result"], "lost");
    EXPECT_EQ(out.resultChanges, 1);
    EXPECT_EQ(out.drag["gear"], 1);
    EXPECT_GE(out.drag["opponent"]["percent"].get<double>(), 1.0) << "the opponent finished first";
    EXPECT_EQ(Progression(game), (std::vector<std::string>{"Fail Level_0"}));
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
