/*
 * Prepares a scene and protocol for a game and loads the settings this depends on. LoadSettings
 * fills the process-wide Settings that SetUpHost and SetUpGameOnHost later read, so it has to run
 * before them. SetUpHost configures the services and registers the engine's commands;
 * SetUpGameOnHost runs the game's setup and adds the commands that it returns.
 */
#include "engine/app/HostSetup.h"

#include "engine/app/PrefsCommands.h"
#include "engine/app/Protocol.h"
#include "engine/app/ServicesCommands.h"
#include "engine/app/UiCommands.h"
#include "engine/config/Settings.h"
#include "engine/core/FileRead.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/SaveNotice.h"

namespace engine {

namespace {
// The values the game ships with; in the browser, from the page's packaged content.
std::string ShippedRemoteValues() { return ContentDir() + "/remote-values.json"; }
}  // namespace

Services& SetUpHost(Scene& scene, Protocol& protocol, const AppOptions& options) {
    RegisterPrefsCommands(protocol);
    Services& services = scene.System<Services>();
    // Must come before the remote options are read below: an empty source there means that the
    // settings named none.
    ApplyServicesSettings(services, Settings::Current());
    // --remote-config, else the remote_config_url setting, else the values the game ships with.
    auto remote = services.remoteConfig.options();
    if (!options.remoteConfig.empty())
        remote.source = options.remoteConfig;
    else if (remote.source.empty())
        remote.source = ShippedRemoteValues();
    services.remoteConfig.Configure(remote);
    RegisterServicesCommands(protocol, services);
    RegisterUiCommands(protocol, scene);
    SaveNotice::Of(scene);
    return services;
}

std::optional<std::string> LoadSettings(const AppOptions& options) {
    Settings& settings = Settings::Current();
    const std::string defaults = ContentDir() + "/settings.json";
    if (!options.userSettings) return settings.Load(defaults, Settings::UserSettingsPath(), options.settings);
    const auto text = ReadTextFile(defaults);
    if (!text) return "cannot read the settings defaults " + defaults;
    auto error =
        settings.LoadText(*text, *options.userSettings, "the replay's user settings", options.settings);
    // The 9 characters of "defaults:" give way to the real path, so the message names the file at
    // fault.
    if (error && error->rfind("defaults:", 0) == 0) return defaults + error->substr(9);
    return error;
}

bool SetUpGameOnHost(const GameSetup& setup, Scene& scene, Protocol& protocol) {
    GameCommands commands;
    // A failed setup registers none of its commands.
    if (!setup(scene, MakeGameConfig(Settings::Current(), ContentDir()), commands)) return false;
    for (auto& [name, handler] : commands) protocol.Register(name, std::move(handler));
    return true;
}

}  // namespace engine
