// The balancing bot plays from a fresh store through the protocol only and reports each day.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

TEST(BotScenario, PlaysTwoDaysFromAFreshStoreAndReachesDayThree) {
    const std::string out = ::testing::TempDir() + "/geargate_bot_" + std::to_string(getpid());
    const std::string cmd = std::string("python3 '") + GEARGATE_BOT +
                            "' --days 2 --style perfect --seed 1 --fast --quiet --out '" + out +
                            "' --binary '" + GameProcess::BinaryPath() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(out + "/report.json");
    ASSERT_TRUE(in) << "no report.json";
    const json report = json::parse(in);
    EXPECT_EQ(report["run"]["error"], nullptr);
    EXPECT_EQ(report["run"]["finalDay"], 3);
    const json& days = report["days"];
    ASSERT_EQ(days.size(), 2u);
    float fill = 0.0f;
    for (size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE("day " + std::to_string(i + 1));
        const json& d = days[i];
        EXPECT_EQ(d["day"], i + 1);
        ASSERT_TRUE(d["result"] == "won" || d["result"] == "lost") << d["result"];
        EXPECT_EQ(d["boss"], false) << "no boss before the third win";
        EXPECT_GT(d["powerAtRunnerEnd"].get<double>(), 0.0) << "gates were taken";
        EXPECT_GT(d["gatesTaken"].get<int>(), 0);
        ASSERT_TRUE(d["margin"].is_number());
        EXPECT_EQ(d["margin"].get<double>() > 0.0, d["result"] == "won")
            << "the winner was first at the line";
        // A win fills a quarter of the unlock bar, a loss nothing.
        if (d["result"] == "won") fill += 0.25f;
        EXPECT_FLOAT_EQ(d["unlockFill"].get<float>(), fill);
        EXPECT_EQ(d["multiplier"], "claimed");
    }
    // Money carries from one day to the next.
    EXPECT_EQ(days[1]["moneyBefore"], days[0]["moneyAfter"]);
    std::ifstream page(out + "/report.html");
    EXPECT_TRUE(page) << "no report.html";
    std::system(("rm -rf '" + out + "'").c_str());
}

}  // namespace
