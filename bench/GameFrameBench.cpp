// The cost of one headless frame of the real game: on the main screen, and while driving.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Protocol.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "game/scene/GameScene.h"

namespace {

struct Game {
    engine::Scene scene;
    // Holds on to the scene, so it is declared after it and destroyed before it.
    engine::Protocol protocol{scene, 1.0f / 60.0f};
    Game() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>());
        engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "", {});
        game::Content content;
        game::LoadContent(engine::ContentDir(), content);
        game::BuildGameScene(scene, content);
        for (int i = 0; i < 60 * 6; ++i) protocol.StepFrame();  // past the loading screen
    }
};

void BM_MainScreenFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.protocol.StepFrame();
}
BENCHMARK(BM_MainScreenFrame);

void BM_RunnerFrame(benchmark::State& state) {
    Game game;
    // The touch begins and is stepped once outside the loop, so the timed frames see a finger
    // already held.
    game.protocol.touches().Began({540, 600});
    game.protocol.StepFrame();
    float x = 540;
    for (auto _ : state) {
        // Sweeps in steps of 4 from 540 to 904, then starts again at 200, which repeats every 177
        // frames.
        x = x > 900 ? 200 : x + 4;
        game.protocol.touches().Moved({x, 600});
        game.protocol.StepFrame();
    }
}
// A fixed count makes each run cover the same stretch of driving: 1500 steps of 1/60 s are 25 s.
BENCHMARK(BM_RunnerFrame)->Iterations(1500);

}  // namespace
