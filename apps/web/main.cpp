// The browser build's entry point: the page passes ?key=value as --set key=value (and ?scene=street
// as --scene street), and puts the settings.json beside it at /page/settings.json before main runs.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "apps/web/AddressSettings.h"
#include "apps/web/WebHost.h"
#include "engine/config/Settings.h"
#include "engine/core/FileRead.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "game/assets/GameSounds.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetScene.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, geargate_page_start_failed, (const char* text), {
    if (typeof window["geargatePage"] === "object") window["geargatePage"]["fatal"](UTF8ToString(text));
});
// The address resolved against the page when it is on the page's own origin, else empty; the
// caller frees it.
EM_JS(char*, geargate_same_origin, (const char* address), {
    let out = "";
    try {
        const url = new URL(UTF8ToString(address), location.href);
        if (url.origin === location.origin) out = url.href;
    } catch (e) {
    }
    const size = lengthBytesUTF8(out) + 1;
    const text = _malloc(size);
    stringToUTF8(out, text, size);
    return text;
});
// clang-format on

namespace {

std::vector<std::string> DefaultKeys(const std::string& path) {
    std::vector<std::string> keys;
    const auto text = engine::ReadTextFile(path);
    const auto defaults =
        engine::ParseJson<nlohmann::json>(text ? std::string_view(*text) : std::string_view());
    if (defaults.is_object())
        for (const auto& item : defaults.items()) keys.push_back(item.key());
    return keys;
}

std::string SameOrigin(const std::string& address) {
    char* text = geargate_same_origin(address.c_str());
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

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
    const std::string defaults = engine::ContentDir() + "/settings.json";
    // Every --set comes from the page's address.
    options->settings = engine::FilterAddressSettings(options->settings, {DefaultKeys(defaults), SameOrigin});
    if (auto settingsError =
            engine::Settings::Current().Load(defaults, "/page/settings.json", options->settings)) {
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
