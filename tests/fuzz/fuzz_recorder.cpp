// A recorded session: the input's first line is a store ("KEY=TEXT" items separated by tabs,
// TEXT as the browser store writes it, any bytes), the rest protocol lines fed to the game while
// the recorder writes. What it writes must be valid UTF-8 JSON, one object a line, that the
// replay reader accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/HostSetup.h"
#include "engine/app/Protocol.h"
#include "engine/app/Replay.h"
#include "engine/app/ReplayFile.h"
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/WebPrefStore.h"
#include "game/scene/GameScene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "", {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Without a newline, find gives npos and min turns it into the input's size: the whole input
    // is then the store, and the protocol loop below starts past the end and does not run.
    const size_t firstEnd = std::min(input.find('\n'), input.size());
    const std::string store = input.substr(0, firstEnd);
    std::vector<std::pair<std::string, std::string>> items;
    for (size_t start = 0; start < store.size();) {
        size_t end = std::min(store.find('\t', start), store.size());
        const std::string item = store.substr(start, end - start);
        // Only the first '=' splits, so "a=b=c" is key "a" with text "b=c". An item without '=' is
        // dropped.
        if (const size_t eq = item.find('='); eq != std::string::npos)
            items.emplace_back(std::string(engine::WebPrefStore::kPrefix) + item.substr(0, eq),
                               item.substr(eq + 1));
        start = end + 1;
    }
    // Store, input state and random seed are set anew for each input, so that a run does not
    // depend on the one before it.
    engine::Preferences::Install(engine::WebPrefStore::FromItems(items));
    engine::InputHost::Reset();
    engine::Random::InitState(1);
    // Declared outside the block because the recorder's callback writes to it. The block's end
    // destroys the recorder first, then the protocol and the scene, and the text is read only
    // after that.
    std::string recording;
    {
        engine::Scene scene;
        engine::Protocol protocol(scene, 1.0f / 60.0f);
        engine::AppOptions options;
        engine::Services& services = engine::SetUpHost(scene, protocol, options);
        auto recorder = engine::ReplayRecorder::Start(
            options, protocol, services,
            [&recording](const std::string& line, bool) { recording += line + '\n'; });
        if (!engine::SetUpGameOnHost(game::SetUpGame, scene, protocol)) __builtin_trap();
        for (size_t start = firstEnd + 1; start < input.size() && !protocol.quitRequested();) {
            const size_t end = std::min(input.find('\n', start), input.size());
            (void)protocol.Answer(input.substr(start, end - start));
            start = end + 1;
        }
        // Runs even when the input has no protocol lines or asked to quit, so a session steps at
        // least one frame.
        protocol.StepFrame();
    }
    for (size_t start = 0; start < recording.size();) {
        // The callback above ends each line with a newline, so find succeeds for as long as text
        // is left.
        const size_t end = recording.find('\n', start);
        if (!nlohmann::json::accept(recording.substr(start, end - start))) __builtin_trap();
        start = end + 1;
    }
    engine::ReplayFile file;
    std::string error;
    if (!engine::ParseReplay(recording, "recording", file, error)) {
        fprintf(stderr, "%s\n", error.c_str());
        __builtin_trap();
    }
    // These are process-wide, and the next input runs in the same process.
    engine::Preferences::UseRules(nullptr);
    engine::Preferences::Install(nullptr);
    engine::Console::Clear();
    return 0;
}
