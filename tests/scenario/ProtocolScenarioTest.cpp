#include <gtest/gtest.h>

#include "tests/scenario/GameProcess.h"

using scenario::GameProcess;
using nlohmann::json;

namespace {

TEST(ProtocolScenario, StepFindAndLog) {
    GameProcess game;
    json answer = game.Step(60);
    ASSERT_TRUE(answer.is_object()) << answer;
    EXPECT_TRUE(answer["ok"].get<bool>());
    EXPECT_EQ(answer["frame"], 60);
    EXPECT_NEAR(answer["time"].get<double>(), 1.0, 1e-3);

    json found = game.Send({{"cmd", "find"}, {"object", "Demo/Child"}});
    EXPECT_EQ(found["found"], true);
    EXPECT_EQ(found["activeInHierarchy"], true);
    json missing = game.Send({{"cmd", "find"}, {"object", "Nope"}});
    EXPECT_EQ(missing["found"], false);

    json log = game.Send({{"cmd", "log"}});
    ASSERT_TRUE(log["lines"].is_array());
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(ProtocolScenario, BadLinesGetAnErrorAndTheRunGoesOn) {
    GameProcess game;
    struct Case {
        json command;
        const char* why;
    };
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
    EXPECT_EQ(game.Step(1)["frame"], 1);
}

TEST(ProtocolScenario, SameSeedAndScriptGiveTheSameAnswers) {
    auto run = [] {
        GameProcess game({"--seed", "7"});
        std::vector<json> answers;
        answers.push_back(game.Step(30));
        answers.push_back(game.Send({{"cmd", "find"}, {"object", "Demo"}}));
        return answers;
    };
    EXPECT_EQ(run(), run());
}

TEST(ProtocolScenario, CommandLineErrorsExitNonZeroWithOneLine) {
    for (const char* args : {"--fps 0", "--screen big", "--bogus"}) {
        SCOPED_TRACE(args);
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
