/*
 * Checks the automation protocol, the command line and the preference store from outside, by
 * running the real binary. Tests that need a conversation hold a GameProcess, step the game by
 * frames and compare the JSON answers. Those about a refused start use popen with standard error
 * merged in, because they need the message as well as the exit code. Each test starts its own
 * processes, and the one about restarts passes values from its first process to its second through
 * a store file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

TEST(ProtocolScenario, StepFindAndLog) {
    GameProcess game;
    json answer = game.Step(60);
    // A null answer, from a process that ended or timed out, has to stop the test here: get<bool>
    // below would throw on it.
    ASSERT_TRUE(answer.is_object()) << answer;
    EXPECT_TRUE(answer["ok"].get<bool>());
    EXPECT_EQ(answer["frame"], 60);
    // Sixty frames make one second, so a frame is 1/60 s by default; the tolerance takes up
    // rounding.
    EXPECT_NEAR(answer["time"].get<double>(), 1.0, 1e-3);

    json found = game.Send({{"cmd", "find"}, {"object", "Canvas/statusBar/MoneyPanel/MoneyText"}});
    EXPECT_EQ(found["found"], true);
    EXPECT_EQ(found["activeInHierarchy"], true);
    json missing = game.Send({{"cmd", "find"}, {"object", "Nope"}});
    EXPECT_EQ(missing["found"], false);

    game.Step(300);
    json click = game.Send({{"cmd", "click"}, {"object", "SettingsButton"}});
    EXPECT_EQ(click["ok"], true) << click;
    EXPECT_EQ(game.Send({{"cmd", "click"}, {"object", "Nope"}})["ok"], false);
    json log = game.Send({{"cmd", "log"}});
    ASSERT_TRUE(log["lines"].is_array());
    // The search compares whole elements, so one log line must be exactly this text.
    EXPECT_NE(std::find(log["lines"].begin(), log["lines"].end(), "Haptic: LightImpact"), log["lines"].end())
        << log;
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// The banner is drawn below the game and hidden under a full-screen advert: state says what the
// player sees.
TEST(ProtocolScenario, TheBannerIsOutOfSightUnderAFullScreenAdvert) {
    GameProcess game;
    game.Step(360);
    // The banner has to be showing first, or its absence under the advert would prove nothing.
    ASSERT_EQ(game.Send({{"cmd", "state"}})["ad"]["banner"], true);
    ASSERT_EQ(
        game.Send({{"cmd", "ads"}, {"viewer", "person"}, {"show", "interstitial"}, {"length", 3}})["ok"],
        true);
    game.Step(1);
    json ad = game.Send({{"cmd", "state"}})["ad"];
    EXPECT_EQ(ad["format"], "interstitial");
    EXPECT_EQ(ad["banner"], false);
    // At 60 frames a second this is 4 s, past the advert's length of 3, so the tap comes after it
    // has played out.
    game.Step(240);
    for (const char* phase : {"began", "ended"}) {
        // The close button lies 90 in from the top right corner of a 1080 x 1920 screen: 1080 - 90
        // = 990 and 1920 - 90 = 1830, with y counted upwards. A frame runs after each phase, so
        // press and release fall on different frames.
        game.Send({{"cmd", "touch"}, {"phase", phase}, {"x", 990}, {"y", 1830}});
        game.Step(1);
    }
    ad = game.Send({{"cmd", "state"}})["ad"];
    EXPECT_EQ(ad["format"], "none");
    EXPECT_EQ(ad["banner"], true);
    game.Send({{"cmd", "quit"}});
    EXPECT_EQ(game.Finish(), 0);
}

TEST(ProtocolScenario, BadLinesGetAnErrorAndTheRunGoesOn) {
    GameProcess game;
    struct Case {
        json command;
        const char* why;
    };
    // The first case is valid JSON but not an object; the others are objects with a missing or
    // unacceptable field.
    const Case cases[] = {{json("not an object"), "a bare string"},
                          {{{"nocmd", 1}}, "no cmd"},
                          {{{"cmd", "fly"}}, "unknown command"},
                          {{{"cmd", "step"}, {"frames", -1}}, "negative frames"},
                          {{{"cmd", "touch"}, {"phase", "pinch"}, {"x", 1}, {"y", 1}}, "unknown phase"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        json a = game.Send(c.command);
        ASSERT_TRUE(a.is_object()) << a;
        EXPECT_EQ(a["ok"], false);
        EXPECT_TRUE(a["error"].is_string());
    }
    // Frame 1 shows two things: the process still answers, and none of the refused lines, the step
    // of -1 among them, moved the frame count.
    EXPECT_EQ(game.Step(1)["frame"], 1);
}

TEST(ProtocolScenario, SameSeedAndScriptGiveTheSameAnswers) {
    // Each call starts a fresh process, which the destructor kills on return, so equal answers
    // cannot come from state kept in memory.
    auto run = [] {
        GameProcess game({"--seed", "7"});
        std::vector<json> answers;
        answers.push_back(game.Step(30));
        answers.push_back(game.Send({{"cmd", "state"}}));
        return answers;
    };
    EXPECT_EQ(run(), run());
}

TEST(ProtocolScenario, CommandLineErrorsExitNonZeroWithOneLine) {
    for (const char* args : {"--fps 0", "--screen big", "--bogus"}) {
        SCOPED_TRACE(args);
        // The shell splits "--fps 0" into two arguments. popen carries standard output only, so
        // 2>&1 is what brings the error message into buf.
        const std::string cmd = GameProcess::BinaryPath() + " --headless " + args + " </dev/null 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[512] = {};
        const size_t n = fread(buf, 1, sizeof buf - 1, p);
        const int status = pclose(p);
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_NE(std::string(buf, n).find("geargate: "), std::string::npos);
    }
}

}  // namespace

namespace {

std::string TempPath(const std::string& name) {
    // The test program's process id keeps runs that go on side by side from sharing a file.
    return ::testing::TempDir() + "/geargate_scenario_" + std::to_string(getpid()) + "_" + name;
}

TEST(PrefsScenario, WritesSurviveARestartWithTheSameStoreFile) {
    const std::string store = TempPath("store.sqlite");
    // A store left behind under the same name would otherwise feed old values into the first run.
    std::remove(store.c_str());
    {
        // The inner scope and Finish make sure the first process has exited before the second one
        // opens the store.
        GameProcess game({"--prefs", store});
        json set = game.Send({{"cmd", "setpref"}, {"key", "money"}, {"type", "float"}, {"value", 125.5}});
        EXPECT_EQ(set["ok"], true) << set;
        // Written and then deleted in the same run, so the check after the restart covers
        // deletions as well as writes.
        game.Send({{"cmd", "setpref"}, {"key", "gone"}, {"type", "int"}, {"value", 3}});
        EXPECT_EQ(game.Send({{"cmd", "deletepref"}, {"key", "gone"}})["ok"], true);
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess again({"--prefs", store});
    json prefs = again.Send({{"cmd", "prefs"}});
    ASSERT_EQ(prefs["ok"], true) << prefs;
    EXPECT_EQ(prefs["prefs"]["money"]["type"], "float");
    // 125.5 has an exact binary form, so storing it as a float loses nothing and the comparison
    // can be this tight.
    EXPECT_DOUBLE_EQ(prefs["prefs"]["money"]["value"].get<double>(), 125.5);
    EXPECT_FALSE(prefs["prefs"].contains("gone"));
    std::remove(store.c_str());
}

// Giving --prefs some other kind of file must end the start with an error and leave that file's
// bytes as they were.
TEST(PrefsScenario, AFileThatIsNotAStoreStopsTheStartAndIsLeftAlone) {
    const std::string path = TempPath("notes.txt");
    {
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("my notes, not a store\n", f);
        std::fclose(f);
    }
    const std::string cmd =
        GameProcess::BinaryPath() + " --headless --script - --prefs " + path + " </dev/null 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512] = {};
    const size_t n = fread(buf, 1, sizeof buf - 1, p);
    // fread has already read to end of file or a full buffer; pclose then waits for the command
    // and gives its status.
    EXPECT_NE(WEXITSTATUS(pclose(p)), 0);
    EXPECT_NE(std::string(buf, n).find("geargate: "), std::string::npos);
    FILE* f = std::fopen(path.c_str(), "r");
    char content[64] = {};
    const size_t m = fread(content, 1, sizeof content - 1, f);
    std::fclose(f);
    // The text is 22 bytes and up to 63 are read, so anything appended to the file would show here
    // as well as an overwrite.
    EXPECT_EQ(std::string(content, m), "my notes, not a store\n");
    std::remove(path.c_str());
}

}  // namespace
