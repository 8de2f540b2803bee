// Five days from a fresh store through the protocol: each race to the upgrade offer, the end
// panel's reward claimed or skipped, the interstitial, the next day; the process is restarted
// with the same store half-way and the loop goes on from what was stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

std::string StorePath() {
    return ::testing::TempDir() + "/geargate_dayloop_" + std::to_string(getpid()) + ".sqlite";
}

json State(GameProcess& game) { return game.Send({{"cmd", "state"}}); }
json Prefs(GameProcess& game) { return game.Send({{"cmd", "prefs"}})["prefs"]; }
bool Click(GameProcess& game, const char* name) {
    return game.Send({{"cmd", "click"}, {"object", name}})["ok"] == true;
}

// Starts the game on the store, with adverts that load at once and are watched to the end;
// returns once no advert holds the game (a later start shows an app-open one).
void Start(GameProcess& game) {
    game.Step(440);
    ASSERT_EQ(State(game)["loading"], false);
    game.Send({{"cmd", "ads"}, {"fill", true}, {"latency", 0.1}, {"viewer", "watch"}});
    for (int i = 0; i < 60 && State(game)["ad"]["format"] != "none"; ++i) game.Step(30);
    ASSERT_EQ(State(game)["ad"]["format"], "none");
}

// From the main screen to the upgrade offer; to win, the player shifts inside the window and
// fires nitro from gear 2. The state when the offer showed, or null.
json RaceToTheOffer(GameProcess& game, bool win) {
    for (const char* phase : {"began", "ended"}) {
        game.Send({{"cmd", "touch"}, {"phase", phase}, {"x", 540}, {"y", 1300}});
        game.Step(1);
    }
    for (int frames = 0; frames < 60 * 150; frames += 2) {
        game.Step(2);
        json state = State(game);
        if (state["panels"]["UpgradeOfferPanel"] == true) return state;
        if (!win || !state.contains("drag")) continue;
        const json& d = state["drag"];
        if (d["started"] != true || d["result"] != "none") continue;
        const double rpm = d["tachometer"].get<double>();
        if (rpm >= d["minRange"].get<double>() && rpm <= d["maxRange"].get<double>())
            Click(game, "ShiftButton");
        if (d["nos"].get<int>() > 0 && d["gear"].get<int>() >= 2) Click(game, "NosButton");
    }
    return json();
}

// The analytics since the last call, as "type name" (progression: "status name").
std::vector<std::string> GameEvents(GameProcess& game) {
    std::vector<std::string> seen;
    const json events = game.Send({{"cmd", "events"}});
    for (const json& e : events["analytics"]) {
        const std::string type = e.value("type", "");
        if (type == "progression")
            seen.push_back(e["status"].get<std::string>() + " " + e["name"].get<std::string>());
        else if (type == "design")
            seen.push_back("design " + e["name"].get<std::string>());
    }
    return seen;
}

struct Day {
    bool win;
    bool claim;  // else skip
    int totalWins;
    float unlockFill;
    std::vector<std::string> events;
};

// One day from its main screen to the next day's; checks the end panel, the payout, the saved
// counters and the events.
void PlayDay(GameProcess& game, int day, const Day& want) {
    SCOPED_TRACE("day " + std::to_string(day));
    const json offer = RaceToTheOffer(game, want.win);
    ASSERT_TRUE(offer.is_object()) << "the upgrade offer never showed";
    EXPECT_EQ(offer["drag"]["result"], want.win ? "won" : "lost");
    const double before = offer["money"].get<double>();  // pickups included

    ASSERT_TRUE(Click(game, "UpgradeOfferContinueButton"));
    game.Step(60);
    json end = State(game)["end"];
    EXPECT_EQ(end["endPanel"], true);
    EXPECT_EQ(end["rewardMultiplier"], true);
    EXPECT_EQ(end["upgradeOffer"], false);
    EXPECT_EQ(game.Send({{"cmd", "group"}, {"object", "bossCanvas"}})["alpha"], 1.0) << "boss progress shown";
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"object", "MoneyPanel"}})["activeInHierarchy"], true);

    const double base = want.win ? 200.0 : 150.0;
    double paid = base;
    if (want.claim) {
        const double multiplier = end["multiplier"].get<double>();
        EXPECT_EQ(end["claimText"], std::to_string(static_cast<int>(base * multiplier)));
        ASSERT_TRUE(Click(game, "claimButton"));
        paid = -1.0;  // through an advert the pointer may have moved on: read from the balance
        if (day == 1) paid = base * multiplier;
    } else {
        EXPECT_FALSE(Click(game, "skipButton")) << "skip is offered after 2 s";
        game.Step(90);
        ASSERT_TRUE(Click(game, "skipButton"));
    }

    // The award lands, the interstitial is watched and closed, the next day is built.
    json state;
    bool offered = false;
    for (int i = 0; i < 80 && (state.is_null() || state["day"] != day + 1 || i < 50); ++i) {
        game.Step(30);
        state = State(game);
        // The rating prompt can come over the car offer: a finger closes it first.
        if (game.Send({{"cmd", "find"}, {"object", "RateUsPanel"}})["activeInHierarchy"] == true) {
            Click(game, "backButton");
        } else if (state["panels"]["CarOfferPanel"] == true) {
            offered = true;
            ASSERT_TRUE(Click(game, "CarOfferDeclineButton"));
        }
    }
    ASSERT_EQ(state["day"], day + 1);
    EXPECT_EQ(offered, day % 3 == 0) << "a car is offered on every third day";
    state = State(game);
    EXPECT_EQ(state["panels"]["EndPanel"], false);
    EXPECT_EQ(state["panels"]["mainCanvas"], true);
    const double gained = state["money"].get<double>() - before;
    if (paid >= 0.0) {
        EXPECT_DOUBLE_EQ(gained, paid) << "one payout, once";
    } else {
        const double m = gained / base;
        EXPECT_TRUE(m == 1.5 || m == 2.0 || m == 3.0) << "a slot's multiple of the base, once: " << gained;
    }
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "levelText"}})["text"],
              "DAY " + std::to_string(day + 1));

    const json prefs = Prefs(game);
    EXPECT_EQ(prefs["money"]["value"].get<double>(), state["money"].get<double>()) << "the award is saved";
    EXPECT_EQ(prefs["LoopingLevelIndex"]["value"], day);
    EXPECT_EQ(prefs["CurrentLevelIndex"]["value"], day) << "more templates than days";
    EXPECT_EQ(prefs["TotalWinCount"]["value"], want.totalWins);
    EXPECT_FLOAT_EQ(prefs["unlockFillAmount"]["value"].get<float>(), want.unlockFill);
    EXPECT_EQ(prefs["DidClaimRewardMultiplier"]["value"], 1);
    EXPECT_EQ(GameEvents(game), want.events);
}

TEST(DayLoopScenario, FiveDaysWithARestartReachDaySixAndUnlockTheSecondCar) {
    const std::string store = StorePath();
    std::remove(store.c_str());
    const std::string claimed = "design GoldMultiplierRewardedClaimed";
    const std::vector<Day> days = {
        {true, true, 1, 0.25f, {"Complete Level_0", "Start Level_1"}},
        {false, false, 1, 0.25f, {"Fail Level_1", "Start Level_2"}},
        {true, true, 2, 0.5f, {"Complete Level_2", claimed, "Start Level_3"}},
        {true, false, 3, 0.75f, {"Complete Level_3", "Start Level_4"}},
        // The fourth win is the boss race; it fills the bar, which starts again at 0.
        {true, true, 4, 0.0f, {"Complete Level_4", claimed, "Start Level_5"}},
    };
    const char* owned1 = "AQEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    const char* owned2 = "AQEAAAABAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    {
        GameProcess game({"--seed", "3", "--prefs", store});
        Start(game);
        GameEvents(game);
        for (int day = 1; day <= 3; ++day) PlayDay(game, day, days[static_cast<size_t>(day - 1)]);
        EXPECT_EQ(Prefs(game)["ownedCars"]["value"], owned1);
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess game({"--seed", "4", "--prefs", store});
    Start(game);
    json state = State(game);
    EXPECT_EQ(state["day"], 4) << "the day count survives the restart";
    EXPECT_EQ(state["levelIndex"], 3);
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "unlockPercentageText"}})["text"], "%50");
    GameEvents(game);
    for (int day = 4; day <= 5; ++day) PlayDay(game, day, days[static_cast<size_t>(day - 1)]);

    const json prefs = Prefs(game);
    EXPECT_EQ(prefs["ownedCars"]["value"], owned2) << "the second car is owned";
    EXPECT_EQ(prefs["selectedCarID"]["value"], 1);
    EXPECT_EQ(prefs["unlockCounter"]["value"], 1);
    EXPECT_EQ(prefs["BossCounter"]["value"], 1) << "the boss was beaten";
    EXPECT_EQ(State(game)["carID"], 1) << "day 6 is driven in the new car";
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
    std::remove(store.c_str());
}

// From the end panel of a finished race: skip the reward and wait for the next day's build.
void SkipToTheNextDay(GameProcess& game, int nextDay) {
    ASSERT_TRUE(Click(game, "UpgradeOfferContinueButton"));
    game.Step(60 * 3);
    ASSERT_TRUE(Click(game, "skipButton"));
    for (int i = 0; i < 80 && State(game)["day"] != nextDay; ++i) game.Step(30);
    ASSERT_EQ(State(game)["day"], nextDay);
}

bool Shown(GameProcess& game, const char* name) {
    return game.Send({{"cmd", "find"}, {"object", name}})["activeInHierarchy"] == true;
}

bool Logged(GameProcess& game, const std::string& line) {
    const json lines = game.Send({{"cmd", "log"}})["lines"];
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Day 4 after a won day 3: the rating prompt and the car offer are both up. Five stars are sent
// and the store's review runs while the back button waits; the offered car is taken through an
// advert and drives that day only.
TEST(DayLoopScenario, DayFourAfterAWinAsksForARatingAndOffersACarForTheDay) {
    // A seed whose third day is won by the scripted shifts.
    GameProcess game({"--seed", "4"});
    game.Send({{"cmd", "setpref"}, {"key", "LoopingLevelIndex"}, {"type", "int"}, {"value", 2}});
    game.Send({{"cmd", "setpref"}, {"key", "CurrentLevelIndex"}, {"type", "int"}, {"value", 2}});
    Start(game);
    ASSERT_EQ(State(game)["day"], 3);
    EXPECT_FALSE(Shown(game, "RateUsPanel")) << "not at the start's load";
    const json raced = RaceToTheOffer(game, true);
    ASSERT_TRUE(raced.is_object());
    ASSERT_EQ(raced["drag"]["result"], "won");
    SkipToTheNextDay(game, 4);

    // One dialog at a time: the car offer first, the prompt once the offer has closed.
    ASSERT_TRUE(Shown(game, "CarOfferPanel"));
    EXPECT_FALSE(Shown(game, "RateUsPanel")) << "the prompt waits for the car offer";
    EXPECT_EQ(Prefs(game)["IsReviewChecked"]["value"], 1) << "used up before the player answers";
    ASSERT_TRUE(Click(game, "CarOfferAcceptButton"));
    game.Step(1);
    EXPECT_EQ(game.Send({{"cmd", "ads"}})["showing"]["format"], "Rewarded");
    game.Step(60 * 7);
    json state = State(game);
    EXPECT_EQ(state["panels"]["CarOfferPanel"], false);
    const int offered = state["carID"].get<int>();
    EXPECT_GE(offered, 1) << "a car not owned";
    EXPECT_EQ(state["selectedCarID"], 0);

    ASSERT_TRUE(Shown(game, "RateUsPanel"));
    EXPECT_FALSE(Click(game, "rateButton")) << "no rating before a star";
    GameEvents(game);
    ASSERT_TRUE(Click(game, "starButton4"));
    ASSERT_TRUE(Click(game, "rateButton"));
    EXPECT_EQ(GameEvents(game), std::vector<std::string>{"design HighStarRated"});
    EXPECT_TRUE(Shown(game, "thankYouText"));
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "backButtonText"}})["text"], "Loading...");
    EXPECT_FALSE(Click(game, "RateUsPanel/backButton"));
    game.Step(10);
    EXPECT_TRUE(Logged(game, "In-app review: rating dialog shown (simulated)"));
    game.Step(60 * 4);
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "backButtonText"}})["text"], "BACK");
    ASSERT_TRUE(Click(game, "RateUsPanel/backButton"));
    EXPECT_FALSE(Shown(game, "RateUsPanel"));

    ASSERT_TRUE(RaceToTheOffer(game, false).is_object());
    SkipToTheNextDay(game, 5);
    state = State(game);
    EXPECT_EQ(state["carID"], 0) << "the offered car was for day 4 only";
    EXPECT_FALSE(Shown(game, "RateUsPanel")) << "never again";
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
