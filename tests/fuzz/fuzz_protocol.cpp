// Protocol lines (the input, one command a line) fed to a running game on a memory store.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/app/HeadlessHost.h"
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/scene/GameScene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "", {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    engine::AppOptions options;
    options.seed = 1;
    if (engine::RunHeadless(options, game::SetUpGame, in, out) != 0) __builtin_trap();
    // Every answer is one JSON object a line.
    std::istringstream answers(out.str());
    std::string line;
    while (std::getline(answers, line))
        if (!nlohmann::json::accept(line)) __builtin_trap();
    engine::Preferences::UseRules(nullptr);
    engine::Console::Clear();
    return 0;
}
