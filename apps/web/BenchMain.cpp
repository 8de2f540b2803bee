// The bench mode: the headless host over a script, with no renderer, no sound, a memory store and
// no main loop, its answers gathered in a string and handed over at the end. Built as wasm for the
// browser (tools/build-web --bench) and natively (bench/script_bench), so that bench/wasm-native
// sets the game's own work in wasm against native with the same output on both sides. In the
// browser the page writes the script to /bench/script.jsonl before main runs and gets every answer
// back in one call; natively the script is --script FILE and the answers go to standard output.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/HeadlessHost.h"
#include "engine/config/Settings.h"
#include "game/scene/GameScene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, geargate_bench_done, (const char* answers, int code), {
    window["geargateBench"]["done"](UTF8ToString(answers), code);
});
// clang-format on
#else
void geargate_bench_done(const char* answers, int code) { std::fputs(answers, code == 0 ? stdout : stderr); }
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    setenv("GEARGATE_CONTENT_DIR", "/content", 1);
#endif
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
    std::ifstream in(options->script.empty() ? "/bench/script.jsonl" : options->script);
    std::ostringstream out;
    const int code = engine::RunHeadless(*options, game::SetUpGame, in, out);
    geargate_bench_done(out.str().c_str(), code);
    return code;
}
