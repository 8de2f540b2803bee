// The cost of one headless frame of the real game, on the main screen and while driving, for
// every level record: records differ by up to twice in their coins, gates and scenery. After
// google benchmark's own rows it prints, for each of the two, the slowest record and the median
// over the records, with the machine's load. The summary takes the process's CPU time a frame:
// on a shared machine the wall time grows with the other processes' load (2.5x at a load of 45),
// the CPU time much less.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Protocol.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/scene/GameScene.h"

namespace {

game::Content& SharedContent() {
    static game::Content content = [] {
        engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "", {});
        game::Content c;
        game::LoadContent(engine::ContentDir(), c);
        return c;
    }();
    return content;
}

struct Game {
    engine::Scene scene;
    engine::Protocol protocol{scene, 1.0f / 60.0f};
    explicit Game(int record) {
        engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>());
        engine::Preferences::SetInt(game::PlayerPrefKeys::CurrentLevelIndex, record);
        game::BuildGameScene(scene, SharedContent());
        for (int i = 0; i < 60 * 6; ++i) protocol.StepFrame();  // past the loading screen
    }
};

int Records() { return static_cast<int>(SharedContent().levels.levelData.size()); }

void BM_MainScreenFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) game.protocol.StepFrame();
}

void BM_RunnerFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    game.protocol.touches().Began({540, 600});
    game.protocol.StepFrame();
    float x = 540;
    for (auto _ : state) {
        x = x > 900 ? 200 : x + 4;
        game.protocol.touches().Moved({x, 600});
        game.protocol.StepFrame();
    }
}

// Keeps each run's time a frame by benchmark and record, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<std::string, std::vector<double>>> times;  // family, name, runs
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            times[name.substr(0, name.find('/'))][name].push_back(run.GetAdjustedCPUTime());
        }
    }
};

double Median(std::vector<double> xs) {
    std::sort(xs.begin(), xs.end());
    return xs[xs.size() / 2];
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one.empty() ? "unknown" : one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    const int records = Records();
    benchmark::RegisterBenchmark("BM_MainScreenFrame", BM_MainScreenFrame)->DenseRange(0, records - 1);
    benchmark::RegisterBenchmark("BM_RunnerFrame", BM_RunnerFrame)
        ->DenseRange(0, records - 1)
        ->Iterations(1500);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string loadBefore = LoadAverage();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("machine load (1, 5, 15 min) before %s, after %s\n", loadBefore.c_str(),
                LoadAverage().c_str());
    // Each record's median over its repetitions (--benchmark_repetitions), then over the records.
    for (const auto& [family, names] : reporter.times) {
        std::vector<std::pair<double, std::string>> records;
        for (const auto& [name, runs] : names) records.push_back({Median(runs), name});
        std::sort(records.begin(), records.end());
        std::vector<double> medians;
        for (const auto& r : records) medians.push_back(r.first);
        std::printf(
            "%s, CPU time a frame over %zu level records (%zu runs each): median %.2f us, slowest %.2f us "
            "(%s)\n",
            family.c_str(), records.size(), names.begin()->second.size(), Median(medians) / 1000.0,
            records.back().first / 1000.0, records.back().second.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
