// The browser build's bench mode: the headless host over a script, with no renderer, no sound,
// a memory store and no main loop, so that the game's own work in wasm can be set against the
// native headless host on the same seed and script (bench/wasm-native). The page writes the
// script to /bench/script.jsonl before main runs and gets every answer back in one call.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/HeadlessHost.h"
#include "engine/config/Settings.h"
#include "game/scene/GameScene.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, geargate_bench_done, (const char* answers, int code), {
    window.geargateBench.done(UTF8ToString(answers), code);
});
// clang-format on

int main(int argc, char** argv) {
    setenv("GEARGATE_CONTENT_DIR", "/content", 1);
    std::string error;
    auto options = engine::ParseOptions(argc, argv, error);
    if (options) {
        if (auto settingsError = engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "",
                                                                  options->settings))
            error = *settingsError;
    }
    if (!error.empty()) {
        geargate_bench_done(error.c_str(), 2);
        return 2;
    }
    std::ifstream in("/bench/script.jsonl");
    std::ostringstream out;
    const int code = engine::RunHeadless(*options, game::SetUpGame, in, out);
    geargate_bench_done(out.str().c_str(), code);
    return code;
}
