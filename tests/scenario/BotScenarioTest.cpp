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

// Runs the bot with `args` from a fresh store; its report.json, or null when it wrote none. The
// report's folder is `out`.
json RunBot(const std::string& args, const std::string& out) {
    const std::string cmd = std::string("python3 '") + GEARGATE_BOT + "' " + args +
                            " --fast --quiet --out '" + out + "' --binary '" + GameProcess::BinaryPath() +
                            "'";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(out + "/report.json");
    return in ? json::parse(in) : json();
}

std::string OutDir(const char* name) {
    return ::testing::TempDir() + "/geargate_bot_" + name + "_" + std::to_string(getpid());
}

TEST(BotScenario, PlaysTwoDaysFromAFreshStoreAndReachesDayThree) {
    const std::string out = OutDir("two");
    const json report = RunBot("--days 2 --style perfect --seed 1 --multiplier claim --ad-fill 1", out);
    ASSERT_TRUE(report.is_object()) << "no report.json";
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
        // Claimed once the panel has scaled in: the pointer swings and the reward is paid
        // at the multiplier it pointed at (the first claim is free).
        const double base = d["result"] == "won" ? 200.0 : 150.0;
        ASSERT_TRUE(d["multiplierValue"].is_number()) << d.dump();
        EXPECT_GE(d["multiplierValue"].get<double>(), 1.5);
        if (i == 0) EXPECT_DOUBLE_EQ(d["reward"].get<double>(), base * d["multiplierValue"].get<double>());
        // One tap per gear, each judged.
        ASSERT_FALSE(d["shifts"].empty());
        for (const json& v : d["shifts"]) EXPECT_TRUE(v == "perfect" || v == "good" || v == "bad") << v;
    }
    // Money carries from one day to the next.
    EXPECT_EQ(days[1]["moneyBefore"], days[0]["moneyAfter"]);
    std::ifstream page(out + "/report.html");
    EXPECT_TRUE(page) << "no report.html";
    std::system(("rm -rf '" + out + "'").c_str());
}

// Past day 3 the game asks for a rating once after a win, and an accepted car offer is paid for
// with a rewarded advert: neither holds the bot up.
TEST(BotScenario, AnswersTheRatingPromptAndPaysForAnAcceptedCarOffer) {
    const std::string out = OutDir("five");
    const json report = RunBot("--days 5 --style perfect --seed 1 --offers accept --ad-fill 1", out);
    ASSERT_TRUE(report.is_object()) << "no report.json";
    EXPECT_EQ(report["run"]["error"], nullptr) << report["run"].dump();
    EXPECT_EQ(report["run"]["finalDay"], 6);
    int ratings = 0, accepted = 0;
    for (const json& d : report["days"]) {
        SCOPED_TRACE("day " + std::to_string(d["day"].get<int>()));
        if (d.contains("rating")) {
            ++ratings;
            EXPECT_GE(d["day"].get<int>(), 4);
        }
        if (d["carOffer"] == "accepted") {
            ++accepted;
            // The multiplier's advert and the offer's.
            EXPECT_EQ(d["adverts"].value("Rewarded", 0), 2) << d["adverts"].dump();
        }
    }
    EXPECT_EQ(ratings, 1);
    EXPECT_GE(accepted, 1);
    std::system(("rm -rf '" + out + "'").c_str());
}

}  // namespace
