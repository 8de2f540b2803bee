// What writing to the SQLite store costs a frame, with the file free and while another program
// holds its write lock (the changes then wait in the store's queue). A frame here is what a busy
// frame of play writes: five single changes (coins) and one batch of three (a purchase).
// Each run is 300 frames; besides the library's time per frame it reports the longest frame
// and the whole run's wall time, taken with the clock around each frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/prefs/SqlitePrefStore.h"

using namespace engine;

namespace {

constexpr int kFrames = 300;

void WriteFrame(PrefStore& store, int frame) {
    for (int i = 0; i < 5; ++i) store.SetInt("coin", frame * 5 + i);
    store.BeginBatch();
    store.SetFloat("Money", static_cast<float>(frame));
    store.SetInt("SpeedLevel", frame);
    store.SetString("upgrades", std::to_string(frame));
    store.CommitBatch();
}

void BM_FrameOfWrites(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("geargate-lock-bench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(dir);
    const std::string path = dir + "/prefs.sqlite";
    double longestMs = 0.0, wallMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::string error;
        auto store = SqlitePrefStore::Open(path, error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        if (locked) sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto before = std::chrono::steady_clock::now();
            WriteFrame(*store, frame);
            longestMs = std::max(
                longestMs,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        }
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (locked) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        store->WaitForWrites(std::chrono::seconds(30));
        store.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["run_wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_FrameOfWrites)->ArgName("locked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
