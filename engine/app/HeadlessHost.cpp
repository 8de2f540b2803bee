#include "engine/app/HeadlessHost.h"

#include <cstdio>
#include <string>

#include "engine/app/HostSetup.h"
#include "engine/app/Replay.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/services/Services.h"

namespace engine {

int RunHeadless(const AppOptions& options, const GameSetup& setup, std::istream& in, std::ostream& out) {
    Screen::width = options.screenWidth;
    Screen::height = options.screenHeight;
    Screen::dpi = options.dpi;
    InputHost::Reset();
    if (options.prefs.empty()) {
        Preferences::Install(std::make_unique<MemoryPrefStore>());
    } else {
#ifdef __EMSCRIPTEN__
        // The browser's bench mode has no SQLite: its store is the memory one.
        std::fprintf(stderr, "geargate: --prefs FILE needs the native host\n");
        return 2;
#else
        std::string error;
        auto store = SqlitePrefStore::Open(options.prefs, error);
        if (!store) {
            std::fprintf(stderr, "geargate: %s\n", error.c_str());
            return 2;
        }
        Preferences::Install(std::move(store));
#endif
    }
    Random::InitState(options.seed);
    Scene scene;
    Protocol protocol(scene, 1.0f / static_cast<float>(options.fps));
    Services& services = SetUpHost(scene, protocol, options);
    std::unique_ptr<ReplayRecorder> recorder;
    if (!options.record.empty()) {
        std::string error;
        recorder = ReplayRecorder::Open(options, protocol, services, error);
        if (!recorder) {
            std::fprintf(stderr, "geargate: %s\n", error.c_str());
            return 2;
        }
    }
    if (setup && !SetUpGameOnHost(setup, scene, protocol)) return 1;
    RegisterClockCommand(protocol);
    std::string line;
    while (!protocol.quitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << protocol.Answer(line) << '\n';
        out.flush();
    }
    // Close the store before the process ends so its log is folded back into the file.
    Preferences::Install(nullptr);
    return 0;
}

}  // namespace engine
