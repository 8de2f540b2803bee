// The day's end killed at every frame that writes the store, and at frames between them, from the
// race's result to the next day's first frame: a real SIGKILL of the headless game on its SQLite
// store, then a start on that store. Whatever the frame, the restart resumes where the player
// was, and once the day is over its win, boss, unlock, reward and day are each counted once.
//
// A first run plays the day and watches the store after every frame from the drag race's start;
// each row then plays the same commands (same seed, same answers) up to its frame and is killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

// The player's day, played the same way by every run of one scenario.
struct Scenario {
    const char* name;
    int seed;
    // Stored before the game reads the store.
    std::vector<std::pair<const char*, int>> prefs;
    float fill;
    bool claim;  // else skip
};

json Prefs(GameProcess& game) { return game.Send({{"cmd", "prefs"}})["prefs"]; }
json State(GameProcess& game) { return game.Send({{"cmd", "state"}}); }

int IntPref(const json& prefs, const char* key) {
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : 0;
}
double Money(const json& prefs) { return prefs["money"]["value"].get<double>(); }

// Plays through the protocol and stops after frame stopAt (never, when negative). Frames are the
// steps asked for since the process started (the game's own count holds while an advert does). While
// watching, it steps one frame at a time and hands each frame to watch; stepping in pieces changes nothing in
// the game, so every run reaches each frame in the same state.
class Player {
public:
    Player(GameProcess& game, int stopAt, std::function<void(int)> watch = nullptr)
        : game_(game), stopAt_(stopAt), watch_(std::move(watch)) {}

    bool stopped() const { return stopped_; }
    int frame() const { return frame_; }
    void Watch(bool on) { watching_ = on && watch_; }

    // False once the stop frame is reached.
    bool Step(int n) {
        if (stopped_) return false;
        if (stopAt_ >= 0 && frame_ + n >= stopAt_) {
            n = stopAt_ - frame_;
            stopped_ = true;
        }
        if (watching_) {
            for (int i = 0; i < n; ++i) {
                game_.Step(1);
                watch_(++frame_);
            }
        } else if (n > 0) {
            game_.Step(n);
            frame_ += n;
        }
        return !stopped_;
    }
    bool Click(const char* name) { return game_.Send({{"cmd", "click"}, {"object", name}})["ok"] == true; }

    // The loading screen and any start-up advert, with adverts that load at once and are watched.
    bool Start() {
        if (!Step(440)) return false;
        game_.Send({{"cmd", "ads"}, {"fill", true}, {"latency", 0.1}, {"viewer", "watch"}});
        for (int i = 0; i < 60 && State(game_)["ad"]["format"] != "none"; ++i)
            if (!Step(30)) return false;
        return true;
    }

    // From the main screen to the upgrade offer, shifting in the window and firing nitro from gear
    // 2; the store is watched from the drag race's start.
    bool Race() {
        for (const char* phase : {"began", "ended"}) {
            game_.Send({{"cmd", "touch"}, {"phase", phase}, {"x", 540}, {"y", 1300}});
            if (!Step(1)) return false;
        }
        for (int frames = 0; frames < 60 * 150; frames += 2) {
            if (!Step(2)) return false;
            const json state = State(game_);
            if (state["panels"]["UpgradeOfferPanel"] == true) return true;
            if (!state.contains("drag")) continue;
            const json& d = state["drag"];
            if (d["started"] == true) Watch(true);
            if (d["started"] != true || d["result"] != "none") continue;
            const double rpm = d["tachometer"].get<double>();
            if (rpm >= d["minRange"].get<double>() && rpm <= d["maxRange"].get<double>())
                Click("ShiftButton");
            if (d["nos"].get<int>() > 0 && d["gear"].get<int>() >= 2) Click("NosButton");
        }
        ADD_FAILURE() << "the upgrade offer never showed";
        return false;
    }

    // From the end panel: claim or skip, then the award, the interstitial and the next day.
    bool EndPanel(bool claim, int nextDay) {
        if (claim) {
            if (!Step(60)) return false;
            EXPECT_TRUE(Click("claimButton"));
        } else {
            if (!Step(150)) return false;
            EXPECT_TRUE(Click("skipButton"));
        }
        return ToDay(nextDay);
    }

    bool ToDay(int day) {
        for (int i = 0; i < 120; ++i) {
            const json state = State(game_);
            if (state["day"] == day && state["panels"]["EndPanel"] == false) return Step(1);
            if (state["panels"]["CarOfferPanel"] == true) Click("CarOfferDeclineButton");
            if (!Step(30)) return false;
        }
        ADD_FAILURE() << "day " << day << " never came";
        return false;
    }

    // The scenario's day from the process start to the next day's first frame.
    bool PlayDay(const Scenario& s) {
        for (const auto& [key, value] : s.prefs)
            game_.Send({{"cmd", "setpref"}, {"key", key}, {"type", "int"}, {"value", value}});
        if (s.fill > 0.0f)
            game_.Send(
                {{"cmd", "setpref"}, {"key", "unlockFillAmount"}, {"type", "float"}, {"value", s.fill}});
        if (!Start() || !Race()) return false;
        EXPECT_TRUE(Click("UpgradeOfferContinueButton"));
        return EndPanel(s.claim, 2);
    }

private:
    GameProcess& game_;
    int stopAt_;
    std::function<void(int)> watch_;
    bool watching_ = false;
    bool stopped_ = false;
    int frame_ = 0;
};

std::string StorePath(const char* name) {
    return ::testing::TempDir() + "/geargate_dayend_" + name + "_" + std::to_string(getpid()) + ".sqlite";
}

void RemoveStore(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
}

// What the uninterrupted day showed, frame by frame.
// NOLINTNEXTLINE(bugprone-exception-escape): json members; their destructors do not throw.
struct Reference {
    json before;                // the store as the race started
    std::map<int, json> prefs;  // after each watched frame
    int resultFrame = -1, payFrame = -1, nextDayFrame = -1;
    std::string result;
    std::set<int> writeFrames;  // frames after which the store differs from the frame before
};

Reference Watch(const Scenario& s) {
    Reference ref;
    const std::string store = StorePath(s.name);
    RemoveStore(store);
    GameProcess game({"--seed", std::to_string(s.seed), "--prefs", store});
    json last;
    Player player(game, -1, [&](int frame) {
        const json prefs = Prefs(game);
        const json state = State(game);
        if (last.is_null()) ref.before = prefs;
        if (!last.is_null() && prefs != last) ref.writeFrames.insert(frame);
        if (ref.resultFrame < 0 && state["drag"]["result"] != "none") {
            ref.resultFrame = frame;
            ref.result = state["drag"]["result"];
        }
        if (ref.payFrame < 0 && !last.is_null() && Money(prefs) != Money(last)) ref.payFrame = frame;
        if (ref.nextDayFrame < 0 && state["day"] == 2) ref.nextDayFrame = frame;
        ref.prefs[frame] = prefs;
        last = prefs;
    });
    EXPECT_TRUE(player.PlayDay(s));
    game.Kill();
    RemoveStore(store);
    return ref;
}

// The frames to kill at: before and after every write from the one before the result to the next
// day, the first frames of the next day, and every 60th frame between.
std::vector<int> KillFrames(const Reference& ref) {
    std::set<int> frames{ref.resultFrame - 1, ref.nextDayFrame, ref.nextDayFrame + 1};
    for (int w : ref.writeFrames)
        if (w >= ref.resultFrame && w <= ref.nextDayFrame) frames.insert({w - 1, w});
    for (int f = ref.resultFrame; f < ref.nextDayFrame; f += 60) frames.insert(f);
    return {frames.begin(), frames.end()};
}

// The keys that a start rewrites on its own (the app-open counters) left out.
json Progress(json prefs) {
    for (const char* key : {"App_Open_Playtime", "App_Open_LastAppOpen", "App_Open_SessionCount"})
        prefs.erase(key);
    return prefs;
}

std::string Changed(const json& before, const json& after) {
    std::string keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before[it.key()] != it.value()) keys += " " + it.key();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key())) keys += " -" + it.key();
    return keys;
}

void KillAndRestart(const Scenario& s, const Reference& ref, int frame) {
    const json& before = ref.before;
    const bool counted = frame >= ref.resultFrame;
    const bool paid = frame >= ref.payFrame;
    SCOPED_TRACE(testing::Message() << s.name << ": killed after frame " << frame
                                    << (counted ? paid ? " (paid)" : " (result stored)" : " (racing)"));
    const std::string store = StorePath(s.name);
    RemoveStore(store);
    {
        GameProcess first({"--seed", std::to_string(s.seed), "--prefs", store});
        Player player(first, frame);
        player.PlayDay(s);
        ASSERT_TRUE(player.stopped() && player.frame() == frame) << "the run ended at " << player.frame();
        first.Kill();
    }
    GameProcess game({"--seed", std::to_string(s.seed + 1), "--prefs", store});
    Player player(game, -1);
    ASSERT_TRUE(player.Start());
    const json at = Prefs(game);
    const json state = State(game);
    const int wins = IntPref(before, "TotalWinCount");
    EXPECT_EQ(IntPref(at, "TotalWinCount"), wins + (counted ? 1 : 0)) << "the win, once";
    if (!counted) {
        EXPECT_EQ(state["day"], 1) << "the day is played again from its start";
        EXPECT_EQ(state["panels"]["EndPanel"], false);
        EXPECT_FALSE(at.contains("DayEnd"));
        EXPECT_EQ(Money(at), Money(before));
        return;
    }
    // Nothing reads differently after the kill: every write was whole and none was lost.
    json want = Progress(ref.prefs.at(frame));
    if (paid && frame < ref.nextDayFrame) {  // the start moved on to the next day
        want["LoopingLevelIndex"] = {{"type", "int"}, {"value", 1}};
        want["CurrentLevelIndex"] = {{"type", "int"}, {"value", 1}};
        want.erase("DayEnd");
    }
    // A car unlocked at the result is driven from the restart: its upgrade record is written then.
    const json& nextDay = ref.prefs.at(ref.nextDayFrame);
    for (auto it = nextDay.begin(); it != nextDay.end(); ++it)
        if (it.key().ends_with("_upgrades") && !want.contains(it.key())) want[it.key()] = it.value();
    EXPECT_EQ(Changed(want, Progress(at)), "");
    if (!paid) {
        EXPECT_EQ(state["day"], 1);
        EXPECT_EQ(state["panels"]["EndPanel"], true) << "the reward is still to claim";
        EXPECT_EQ(state["end"]["rewardMultiplier"], true);
        EXPECT_EQ(Money(at), Money(before)) << "nothing paid yet";
        EXPECT_EQ(IntPref(at, "DidClaimRewardMultiplier"), IntPref(before, "DidClaimRewardMultiplier"))
            << "the claim is not used up without its payout";
        ASSERT_TRUE(player.EndPanel(false, 2));
    } else {
        EXPECT_EQ(state["day"], 2) << "the next day, at once";
        EXPECT_EQ(state["panels"]["EndPanel"], false);
    }
    const json end = Prefs(game);
    const double reward = paid ? Money(ref.prefs.at(ref.payFrame)) - Money(before) : 200.0;
    EXPECT_DOUBLE_EQ(Money(end), Money(before) + reward) << "one payout, at least the base";
    EXPECT_GE(reward, 200.0);
    EXPECT_EQ(IntPref(end, "TotalWinCount"), wins + 1);
    EXPECT_EQ(IntPref(end, "LoopingLevelIndex"), 1) << "one day on";
    EXPECT_EQ(IntPref(end, "CurrentLevelIndex"), 1);
    EXPECT_FALSE(end.contains("DayEnd"));
    EXPECT_EQ(State(game)["day"], 2);
    const bool boss = wins % 4 == 3;
    EXPECT_EQ(IntPref(end, "BossCounter"), IntPref(before, "BossCounter") + (boss ? 1 : 0));
    const bool unlocks = s.fill >= 0.75f;
    EXPECT_EQ(IntPref(end, "unlockCounter"), IntPref(before, "unlockCounter") + (unlocks ? 1 : 0));
    EXPECT_EQ(IntPref(end, "selectedCarID"), IntPref(before, "selectedCarID") + (unlocks ? 1 : 0));
    EXPECT_EQ(State(game)["carID"], unlocks ? 1 : 0) << "the next day in the unlocked car";
    game.Kill();
    RemoveStore(store);
}

void KillAtEveryWrite(const Scenario& s) {
    const Reference ref = Watch(s);
    ASSERT_GT(ref.resultFrame, 0);
    ASSERT_GT(ref.payFrame, ref.resultFrame);
    ASSERT_GT(ref.nextDayFrame, ref.payFrame);
    ASSERT_EQ(ref.result, "won") << "the scripted race";
    std::string table;
    for (int w : ref.writeFrames)
        if (w >= ref.resultFrame - 1 && w <= ref.nextDayFrame)
            table += " " + std::to_string(w) + ":" + Changed(ref.prefs.at(w - 1), ref.prefs.at(w)) + ";";
    const std::vector<int> kills = KillFrames(ref);
    std::printf("%s: result %d, payout %d, next day %d; %zu kills; writes:%s\n", s.name, ref.resultFrame,
                ref.payFrame, ref.nextDayFrame, kills.size(), table.c_str());
    SCOPED_TRACE("writes:" + table);
    for (int frame : kills) KillAndRestart(s, ref, frame);
}

TEST(DayEndKillScenario, ABossWinThatUnlocksACarClaimedThroughAnAdvert) {
    KillAtEveryWrite({"boss",
                      3,
                      {{"TotalWinCount", 3},
                       {"DidClaimRewardMultiplier", 1},
                       {"DragRaceShiftTutorialDone", 1},
                       {"DragRaceNosTutorialDone", 1}},
                      0.75f,
                      true});
}

TEST(DayEndKillScenario, TheFirstDaysFreeClaim) { KillAtEveryWrite({"first", 3, {}, 0.0f, true}); }

}  // namespace
