// First start and restart of the real game scene, driven through the protocol.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

// Runs the game as a GameProcess child and checks what a start-up leaves behind: stored defaults,
// settings, quality, offline blocking, remote values and the hold on the store. The tests move the
// game on with Step, counted as 60 frames to a second, and read JSON answers back through Send.
// FrameLoadingEnds times the loading screen, while LoopbackServer and LogUntil set up and observe
// a remote config server that fails. Tests that restart on one store file must end the first game
// before starting the next, because a running game keeps others off its store. TempPath puts the
// process id in file names so that parallel test processes do not share files.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "/geargate_startup_" + std::to_string(getpid()) + "_" + name;
}

// Steps one frame at a time until the loading screen is gone; the frame it went, or -1.
int FrameLoadingEnds(GameProcess& game, int maxFrames) {
    // State is asked for after every single frame, so the result is exact to one frame; a larger
    // step would blur the narrow ranges the callers check.
    for (int i = 0; i < maxFrames; ++i) {
        json step = game.Step(1);
        // An answer that is no object means the game is not replying, as when it refused to start,
        // so there is no frame number to read.
        if (!step.is_object()) return -1;
        // The number returned is the frame the game itself reports for this step, not the loop
        // counter.
        if (game.Send({{"cmd", "state"}})["loading"] == false) return step["frame"].get<int>();
    }
    // Callers need a lower bound on the result as well, since -1 would pass a check that only sets
    // an upper one.
    return -1;
}

json Prefs(GameProcess& game) { return game.Send({{"cmd", "prefs"}})["prefs"]; }

TEST(StartUpScenario, FirstStartWritesEveryDefaultAndShowsDayOne) {
    const std::string store = TempPath("first.sqlite");
    std::remove(store.c_str());
    GameProcess game({"--prefs", store});
    // 480 frames is only a ceiling; 2.5 s at 60 frames is 150, so the expected end is frame 152,
    // with two spare frames allowed above it.
    const int ended = FrameLoadingEnds(game, 60 * 8);
    // The shipped remote values are ready long before: 2.5 s and two frames.
    EXPECT_GE(ended, 150 + 2);
    EXPECT_LE(ended, 150 + 4);

    json state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["remote"]["ready"], true);
    EXPECT_EQ(state["remote"]["interCooldown"], 60);
    for (const char* neutral :
         {"dragRaceDifficultyAdjustment", "runnerGatePowerAdjustment", "runnerSpeedAdjustment"})
        EXPECT_EQ(state["remote"][neutral], 0.0) << neutral;
    json log = game.Send({{"cmd", "log"}})["lines"];
    EXPECT_EQ(std::count(log.begin(), log.end(), "Remote config: data collected"), 1) << log;
    EXPECT_EQ(state["day"], 1);
    EXPECT_EQ(state["levelIndex"], 0);
    EXPECT_EQ(state["money"], 250.0);
    EXPECT_EQ(state["selectedCarID"], 0);
    EXPECT_EQ(state["carID"], 0);
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "levelText"}})["text"], "DAY 1");
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "MoneyText"}})["text"], "$250");
    EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "unlockPercentageText"}})["text"], "%0");

    json prefs = Prefs(game);
    EXPECT_EQ(prefs["money"]["value"], 250.0);
    EXPECT_EQ(prefs["selectedCarID"]["value"], 0);
    // Car 0 owned, the ten others not: tag 1 and eleven little-endian ints.
    EXPECT_EQ(prefs["ownedCars"]["value"], "AQEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(prefs["IsAudioEnabled"]["value"], 1);
    EXPECT_EQ(prefs["IsVibrationEnabled"]["value"], 1);
    EXPECT_FALSE(prefs.contains("Quality")) << "quality is read, not stored";
    EXPECT_EQ(prefs["App_Open_SessionCount"]["value"], 1);
    EXPECT_EQ(prefs["05_DACIA_upgrades"]["value"],
              R"({"SpeedLevel":0,"HandlingLevel":0,"AccelerationLevel":0})");
    EXPECT_EQ(prefs["TotalWinCount"]["value"], 0);
    // The game has to be gone before the restart below, since a second game on a store in use
    // refuses to start.
    game.Send({{"cmd", "quit"}});
    EXPECT_EQ(game.Finish(), 0);

    // A restart keeps everything and counts the session.
    GameProcess again({"--prefs", store});
    // 360 frames is well past the loading screen, which ended by frame 154 in the first run.
    again.Step(60 * 6);
    json after = Prefs(again);
    EXPECT_EQ(after["App_Open_SessionCount"]["value"], 2);
    // Whole entries are compared, not just their "value", so a change in anything else stored with
    // a key shows up too.
    for (const char* key : {"money", "selectedCarID", "ownedCars", "IsAudioEnabled", "05_DACIA_upgrades"})
        EXPECT_EQ(after[key], prefs[key]) << key;
    EXPECT_EQ(again.Send({{"cmd", "state"}})["day"], 1);
    std::remove(store.c_str());
}

TEST(StartUpScenario, SettingsTogglesStoreAtOnceAndPauseTheGame) {
    GameProcess game;
    game.Step(60 * 6);
    EXPECT_EQ(game.Send({{"cmd", "click"}, {"object", "SettingsButton"}})["ok"], true);
    game.Step(1);
    json paused = game.Send({{"cmd", "state"}});
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["panels"]["settingsPanel"], true);

    // Reading the log here discards the lines up to now, so the count below covers only the button
    // clicks.
    game.Send({{"cmd", "log"}});
    game.Send({{"cmd", "click"}, {"object", "audioButton"}});
    game.Send({{"cmd", "click"}, {"object", "vibrationButton"}});
    // No frame is stepped between the clicks and this read, which is what shows that the toggles
    // are stored at once.
    EXPECT_EQ(Prefs(game)["IsAudioEnabled"]["value"], 0);
    EXPECT_EQ(Prefs(game)["IsVibrationEnabled"]["value"], 0);
    EXPECT_EQ(game.Send({{"cmd", "image"}, {"object", "audioButtonImage"}})["sprite"], "sound_off");
    game.Send({{"cmd", "click"}, {"object", "vibrationButton"}});
    json log = game.Send({{"cmd", "log"}})["lines"];
    // Vibration was clicked twice, off and then on, so a count of 1 means that turning it off gave
    // no pulse.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Haptic: LightImpact"), 1)
        << log << " one pulse when turned on";

    game.Send({{"cmd", "click"}, {"object", "backButton"}});
    game.Step(1);
    json resumed = game.Send({{"cmd", "state"}});
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(resumed["panels"]["settingsPanel"], false);
}

TEST(StartUpScenario, QualityDropDownOpensItsListAndTheChoiceHoldsFromTheNextStart) {
    const std::string store = TempPath("quality.sqlite");
    std::remove(store.c_str());
    {
        // The inner block ends this game's life before the second one opens the same store.
        GameProcess game({"--prefs", store});
        game.Step(60 * 6);
        ASSERT_EQ(game.Send({{"cmd", "click"}, {"object", "SettingsButton"}})["ok"], true);
        game.Step(1);
        EXPECT_EQ(game.Send({{"cmd", "state"}})["render"]["quality"], "mid");
        EXPECT_EQ(game.Send({{"cmd", "click"}, {"object", "optionLOW"}})["ok"], false)
            << "the list starts closed";

        ASSERT_EQ(game.Send({{"cmd", "click"}, {"object", "dropdown"}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "find"}, {"object", "optionList"}})["activeInHierarchy"], true);
        ASSERT_EQ(game.Send({{"cmd", "click"}, {"object", "optionLOW"}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "find"}, {"object", "optionList"}})["activeInHierarchy"], false);
        EXPECT_EQ(game.Send({{"cmd", "text"}, {"object", "captionText"}})["text"], "LOW");
        EXPECT_EQ(Prefs(game)["Quality"]["value"], 0);
        // Read without a step after the click: the render values already follow the choice in this
        // run, and the second game checks that it was stored.
        json render = game.Send({{"cmd", "state"}})["render"];
        EXPECT_EQ(render["quality"], "low");
        EXPECT_EQ(render["renderScale"], 0.5);
        EXPECT_EQ(render["blobShadows"], false);
        EXPECT_EQ(render["particleRate"], 0.5);
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess again({"--prefs", store});
    // One frame is enough, because the stored quality is applied long before the loading screen
    // goes.
    again.Step(1);
    EXPECT_EQ(again.Send({{"cmd", "state"}})["render"]["quality"], "low");
    EXPECT_EQ(again.Send({{"cmd", "text"}, {"object", "captionText"}})["text"], "LOW");
    again.Send({{"cmd", "quit"}});
    EXPECT_EQ(again.Finish(), 0);
    std::remove(store.c_str());
}

TEST(StartUpScenario, OfflineAtLevelLoadBlocksUntilOnlineAgain) {
    GameProcess game;
    // Sent before the first step, so the game is already offline when the level loads.
    EXPECT_EQ(game.Send({{"cmd", "online"}, {"value", false}})["ok"], true);
    game.Step(60 * 6);
    json offline = game.Send({{"cmd", "state"}});
    EXPECT_EQ(offline["panels"]["NetworkPanel"], true);
    // 0.05 has no exact binary form, so it is compared as a float; 0.0 and 1.0 are exact and can
    // be compared directly.
    EXPECT_FLOAT_EQ(offline["timeScale"].get<float>(), 0.05f);

    game.Send({{"cmd", "online"}, {"value", true}});
    // The repeating check runs every 0.5 s of game time: 10 s of real time at 0.05.
    game.Step(60 * 11);
    // 0.5 s of game time at scale 0.05 takes 10 s, or 600 frames; the 660 stepped leave 60 spare
    // for the check to run and the panel to close.
    json online = game.Send({{"cmd", "state"}});
    EXPECT_EQ(online["panels"]["NetworkPanel"], false);
    EXPECT_EQ(online["timeScale"], 1.0);
}

TEST(StartUpScenario, RemoteValuesFromAFileReachTheGameAndEndTheWaitEarly) {
    const std::string file = TempPath("remote.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts. The unknown key checks that an extra entry does not spoil the others, and the
    // bare 2 that a whole number is accepted for a fractional setting.
    std::ofstream(file) << R"({"interCooldown": 45, "dragRaceDifficultyAdjustment": 12.5,
                              "runnerGatePowerAdjustment": 1.5, "runnerSpeedAdjustment": 2, "unknownKey": 3})";
    GameProcess game({"--remote-config", file});
    const int ended = FrameLoadingEnds(game, 60 * 8);
    EXPECT_GE(ended, 152);
    EXPECT_LE(ended, 160) << "remote values were ready: the loading screen goes after 2.5 s and two frames";
    json remote = game.Send({{"cmd", "state"}})["remote"];
    EXPECT_EQ(remote["ready"], true);
    EXPECT_EQ(remote["interCooldown"], 45);
    EXPECT_FLOAT_EQ(remote["dragRaceDifficultyAdjustment"].get<float>(), 12.5f);
    EXPECT_FLOAT_EQ(remote["runnerGatePowerAdjustment"].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(remote["runnerSpeedAdjustment"].get<float>(), 2.0f);
    std::remove(file.c_str());
}

// A socket on a free loopback port and its address in url: listening, it takes connections
// and never answers; not listening, it refuses them. -1 when no port could be had.
int LoopbackServer(bool listens, std::string& url) {
    // The port in addr stays zero, so bind lets the system pick a free one. The caller owns the
    // returned socket and must keep it open while the game runs: even without listening, it holds
    // the port so that nothing else can answer there.
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The order matters: listen needs the bound socket, and getsockname runs last to write the
    // chosen port into addr. When listening, the system completes connections from the backlog by
    // itself, so a client connects and then waits although nothing here calls accept.
    if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        (listens && listen(server, 4) != 0) ||
        getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return -1;
    url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config.json";
    return server;
}

// Console lines until one starts with `prefix` (stepping a frame at a time, for at most about
// `seconds` of wall-clock time, since a failing server answers in its own time); all lines so far.
std::vector<std::string> LogUntil(GameProcess& game, const std::string& prefix, double seconds) {
    std::vector<std::string> lines;
    // Each round sleeps 20 ms, so 50 rounds make about a second: 10.0 gives at most 500 rounds.
    for (int i = 0; i < seconds * 50; ++i) {
        // The answer is kept in a variable because looping over a member of a temporary would
        // leave the loop with a dangling reference.
        const json answer = game.Send({{"cmd", "log"}});
        for (const json& line : answer["lines"]) lines.push_back(line.get<std::string>());
        if (std::any_of(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }))
            break;
        game.Step(1);
        usleep(20000);
    }
    // Returned even when the prefix never came, so the caller has to check for the line itself.
    return lines;
}

TEST(StartUpScenario, ANamedServerThatFailsLogsItsErrorAndTheGameKeepsTheCompiledDefaults) {
    struct Case {
        const char* name;
        bool listens;          // false: the port refuses connections
        bool loadingTimesOut;  // the loading screen's own 3 s wait runs out
        const char* error;     // the fetch's line
    };
    const Case cases[] = {
        {"silent", true, true, "Remote config: fetch failed: timed out"},
        {"refusing", false, false, "Remote config: fetch failed: Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string url;
        const int server = LoopbackServer(c.listens, url);
        ASSERT_GE(server, 0);

        // Three seconds of waiting for an answer: far more than the frames to the loading time-out take.
        GameProcess game({"--set", "remote_config_url=" + url, "--set", "remote_config_timeout_seconds=3"});
        const int ended = FrameLoadingEnds(game, 60 * 9);
        // With a time-out the end falls at 150 + 180 + 2 = 332 frames. A refusal arrives in
        // wall-clock time, so that case may end anywhere from frame 152 up to the shared limit of
        // 334.
        EXPECT_GE(ended, c.loadingTimesOut ? 150 + 180 + 2 : 150 + 2) << "2.5 s, two frames and the 3 s wait";
        EXPECT_LE(ended, 150 + 180 + 4);
        // FrameLoadingEnds reads no log, so the lines written during loading, "Timeout" among
        // them, are still there to collect.
        const std::vector<std::string> lines = LogUntil(game, c.error, 10.0);
        const std::string all = testing::PrintToString(lines);
        // Checked for the silent server only; whether a refusal beats the loading wait depends on
        // timing.
        if (c.loadingTimesOut) {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "Timeout"), 1) << all;
        }
        // One line with the prefix and one with the exact text together mean that this error was
        // logged once and no other fetch error beside it.
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& l) { return l.rfind("Remote config: fetch failed: ", 0) == 0; }),
                  1)
            << all;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.error), 1) << all;
        json remote = game.Send({{"cmd", "state"}})["remote"];
        EXPECT_EQ(remote["interCooldown"], 0) << "the compiled default, not the shipped value";
        EXPECT_EQ(remote["runnerSpeedAdjustment"], 0.0);
        close(server);
    }
}

TEST(StartUpScenario, ABrokenOrSilentServerLeavesTheDefaults) {
    // A server on loopback that accepts connections and never answers.
    std::string url;
    const int server = LoopbackServer(true, url);
    ASSERT_GE(server, 0);

    const std::string malformed = TempPath("malformed.json");
    std::ofstream(malformed) << "{ this is not json";
    const std::vector<std::vector<std::string>> runs = {{"--set", "remote_config_url=" + url},
                                                        {"--remote-config", malformed}};
    for (const auto& args : runs) {
        SCOPED_TRACE(args[1]);
        GameProcess game(args);
        const int ended = FrameLoadingEnds(game, 60 * 9);
        // Rules out -1, which would slip under the upper limit of 454 frames below.
        EXPECT_GT(ended, 0);
        EXPECT_LE(ended, 60 * 7.5 + 4) << "the loading screen never waits past its time-out";
        json remote = game.Send({{"cmd", "state"}})["remote"];
        EXPECT_EQ(remote["interCooldown"], 0);
        EXPECT_EQ(remote["runnerSpeedAdjustment"], 0.0);
        EXPECT_EQ(game.Send({{"cmd", "state"}})["day"], 1);
    }
    close(server);
    std::remove(malformed.c_str());
}

// One game per store: a second game on the same store file refuses to start while the first
// plays on, and starts once the first has ended, even killed.
TEST(StartUpScenario, ASecondGameOnTheSameStoreRefusesToStart) {
    const std::string store = TempPath("shared.sqlite");
    std::remove(store.c_str());
    // Held by pointer so that the test can end this process midway with reset.
    auto first = std::make_unique<GameProcess>(std::vector<std::string>{"--prefs", store});
    // An answered step shows that the first game is up and has its store before the second one
    // tries it.
    ASSERT_TRUE(first->Step(1).is_object());
    {
        GameProcess second({"--prefs", store});
        EXPECT_FALSE(second.Step(1).is_object());
        EXPECT_EQ(second.Finish(), 2);
    }
    // The first game still answers and writes after the refusal. The value is read back by the
    // third game, so it must reach the file without a normal quit.
    EXPECT_TRUE(
        first->Send({{"cmd", "setpref"}, {"key", "FirstGame"}, {"type", "int"}, {"value", 1}})["ok"] == true);
    first.reset();  // killed, as a crash would end it
    GameProcess third({"--prefs", store});
    EXPECT_EQ(Prefs(third)["FirstGame"]["value"], 1);
    std::remove(store.c_str());
    std::remove((store + ".lock").c_str());
}

}  // namespace
