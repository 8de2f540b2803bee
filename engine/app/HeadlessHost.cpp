#include "engine/app/HeadlessHost.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/HostSession.h"
#include "engine/app/HostSetup.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

namespace {

// The store of --prefs FILE, or null for a fresh memory one; false with `error` when the file
// cannot be opened.
bool OpenHeadlessStore(const AppOptions& options, std::unique_ptr<PrefStore>& store, std::string& error) {
    if (options.prefs.empty()) return true;
#ifdef __EMSCRIPTEN__
    // The browser's bench mode has no SQLite: its store is the memory one.
    error = "--prefs FILE needs the native host";
    return false;
#else
    store = SqlitePrefStore::Open(options.prefs, error);
    return store != nullptr;
#endif
}

}  // namespace

int RunHeadless(const AppOptions& options, const GameSetup& setup, std::istream& in, std::ostream& out) {
    Screen::width = options.screenWidth;
    Screen::height = options.screenHeight;
    Screen::dpi = options.dpi;
    std::unique_ptr<PrefStore> store;
    std::string error;
    if (!OpenHeadlessStore(options, store, error)) {
        std::fprintf(stderr, "geargate: %s\n", error.c_str());
        return 2;
    }
    HostSession session(options, std::move(store), 1.0f / static_cast<float>(options.fps));
    Protocol& protocol = session.protocol();
    session.SetUpServices();
    if (!session.RecordToFile(error)) {
        std::fprintf(stderr, "geargate: %s\n", error.c_str());
        return 2;
    }
    if (!session.StartGame(setup)) return 1;
    RegisterClockCommand(protocol);
    std::string line;
    while (!protocol.quitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << protocol.Answer(line) << '\n';
        out.flush();
    }
    return 0;
}

}  // namespace engine
