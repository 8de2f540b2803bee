// The whole store-to-start path: a browser store holding the input's items ("KEY=TEXT" a line,
// TEXT as the store writes it: "i:42", "f:0.5", "s:text"), then the game built on it and run
// for two seconds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/HostSetup.h"
#include "engine/app/Protocol.h"
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/WebPrefStore.h"
#include "game/scene/GameScene.h"

// Settings are process-wide, so they are loaded once here, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "", {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::pair<std::string, std::string>> items;
    size_t start = 0;
    while (start < input.size()) {
        // A last line without a newline ends at the input's end. For "a=i:1\nb" the ends are 5 and
        // 7, and start then becomes 8, past the size, which stops the loop.
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        // Splits at the first '=', so the text may hold more of them; a line without one is
        // dropped.
        if (const size_t eq = line.find('='); eq != std::string::npos)
            items.emplace_back(std::string(engine::WebPrefStore::kPrefix) + line.substr(0, eq),
                               line.substr(eq + 1));
        start = end + 1;
    }
    // Installed before the game is set up, so that its first reads already see the input's items.
    engine::Preferences::Install(engine::WebPrefStore::FromItems(items));
    engine::InputHost::Reset();
    // A fixed seed makes a failing input fail the same way again.
    engine::Random::InitState(1);
    {
        // This inner scope destroys the protocol and the scene before the store they ran on is
        // taken away below.
        engine::Scene scene;
        engine::Protocol protocol(scene, 1.0f / 60.0f);
        engine::SetUpHost(scene, protocol, engine::AppOptions{});
        if (!engine::SetUpGameOnHost(game::SetUpGame, scene, protocol)) __builtin_trap();
        for (int i = 0; i < 120; ++i) protocol.StepFrame();
        (void)protocol.Answer(R"({"cmd":"state"})");
        (void)protocol.Answer(R"({"cmd":"prefs"})");
    }
    engine::Preferences::UseRules(nullptr);
    engine::Preferences::Install(nullptr);
    engine::Console::Clear();
    return 0;
}
