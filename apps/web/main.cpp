// The browser build's entry point: the page passes ?key=value as --set key=value (and ?scene=street
// as --scene street), and puts the settings.json beside it at /page/settings.json before main runs.
#include <cstdlib>

#include "apps/web/WebHost.h"
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "game/assets/GameSounds.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetScene.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, geargate_page_start_failed, (const char* text), {
    if (typeof window.geargatePage === "object") window.geargatePage.fatal(UTF8ToString(text));
});
// clang-format on

int main(int argc, char** argv) {
    // Content is embedded at /content; the page's own settings file sits beside it.
    setenv("GEARGATE_CONTENT_DIR", "/content", 1);
    engine::Console::SetEcho(true);
    std::string error;
    auto options = engine::ParseOptions(argc, argv, error);
    if (!options) {
        geargate_page_start_failed(error.c_str());
        return 2;
    }
    if (auto settingsError = engine::Settings::Current().Load(engine::ContentDir() + "/settings.json",
                                                              "/page/settings.json", options->settings)) {
        // Named as the page's visitor wrote them: the address's ?key=value and settings.json.
        std::string text = *settingsError;
        if (text.rfind("--set: ", 0) == 0) text = "address: " + text.substr(7);
        if (text.rfind("--set ", 0) == 0) text = "address ?" + text.substr(6);
        if (text.rfind("/page/", 0) == 0) text = text.substr(6);
        geargate_page_start_failed(text.c_str());
        return 2;
    }
    // The sounds are made over the frames after the first, before anything plays them.
    return engine::RunBrowser(*options, options->scene == "street" ? game::SetUpStreet : game::SetUpGame,
                              game::LoadNextGameSound);
}
