// A fixed script replayed against recorded state answers: the same seed and script must give
// the same game. A change of behaviour made on purpose re-records the answers in the same
// commit: GEARGATE_RECORD=1 build/release/tests/scenario/scenario_tests --gtest_filter='Replay*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenario/GameProcess.h"

using nlohmann::json;
using scenario::GameProcess;

namespace {

std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

// The path of the first difference ("" when equal). Numbers compare with a small relative
// tolerance, so that a harmless change of float rounding order does not fail the replay.
std::string FirstDifference(const json& want, const json& got, const std::string& path) {
    if (want.is_number() && got.is_number()) {
        const double a = want.get<double>(), b = got.get<double>();
        return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)) ? "" : path;
    }
    if (want.type() != got.type()) return path;
    if (want.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (!got.contains(it.key())) return path + "/" + it.key() + " (missing)";
            std::string d = FirstDifference(it.value(), got[it.key()], path + "/" + it.key());
            if (!d.empty()) return d;
        }
        for (auto it = got.begin(); it != got.end(); ++it)
            if (!want.contains(it.key())) return path + "/" + it.key() + " (new)";
        return "";
    }
    if (want.is_array()) {
        if (want.size() != got.size()) return path + " (size)";
        for (size_t i = 0; i < want.size(); ++i) {
            std::string d = FirstDifference(want[i], got[i], path + "/" + std::to_string(i));
            if (!d.empty()) return d;
        }
        return "";
    }
    return want == got ? "" : path;
}

TEST(ReplayScenario, FirstDayGivesTheRecordedStates) {
    const std::string dir = GEARGATE_FIXTURES;
    const std::vector<json> script = ReadLines(dir + "/first-day.script.jsonl");
    ASSERT_FALSE(script.empty());
    GameProcess game({"--seed", "7"});
    std::vector<json> states;
    for (const json& command : script) {
        json answer = game.Send(command);
        ASSERT_TRUE(answer.is_object()) << "no answer to " << command;
        if (command["cmd"] == "state") states.push_back(answer);
    }
    EXPECT_EQ(game.Finish(), 0);

    const std::string recorded = dir + "/first-day.states.jsonl";
    if (std::getenv("GEARGATE_RECORD")) {
        std::ofstream out(recorded);
        for (const json& s : states) out << s.dump() << "\n";
        GTEST_SKIP() << "recorded " << states.size() << " states to " << recorded;
    }
    const std::vector<json> want = ReadLines(recorded);
    ASSERT_EQ(want.size(), states.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(FirstDifference(want[i], states[i], ""), "")
            << "state answer " << i << " at frame " << want[i]["frame"];
}

}  // namespace
