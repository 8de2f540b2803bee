// A replay file (the input) through the reader's checks; one that passes and ends within ten
// seconds is played back on the real game, which must not crash whatever the file's values.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/app/Replay.h"
#include "engine/app/ReplayFile.h"
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/scene/GameScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ReplayFile file;
    std::string error;
    if (!engine::ParseReplay(text, "input", file, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    if (file.endFrame > 600) return 0;
    engine::AppOptions options;
    engine::ApplyReplayHeader(file.header, options);
    const std::optional<std::string> settingsError =
        engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "", options.settings);
    if (!settingsError) {
        std::ostringstream out;
        const int rc = engine::PlayReplay(file, options, game::SetUpGame, out);
        if (rc < 0 || rc > 2) __builtin_trap();
    }
    engine::Preferences::UseRules(nullptr);
    engine::Preferences::Install(nullptr);
    engine::Console::Clear();
    return 0;
}
