#include "engine/app/HostSetup.h"

#include "engine/app/PrefsCommands.h"
#include "engine/app/Protocol.h"
#include "engine/app/ServicesCommands.h"
#include "engine/app/UiCommands.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"

namespace engine {

Services& SetUpHost(Scene& scene, Protocol& protocol, const AppOptions& options) {
    RegisterPrefsCommands(protocol);
    Services& services = scene.System<Services>();
    ApplyServicesSettings(services, Settings::Current());
    if (!options.remoteConfig.empty()) {
        auto remote = services.remoteConfig.options();
        remote.source = options.remoteConfig;
        services.remoteConfig.Configure(remote);
    }
    RegisterServicesCommands(protocol, services);
    RegisterUiCommands(protocol, scene);
    return services;
}

bool SetUpGameOnHost(const GameSetup& setup, Scene& scene, Protocol& protocol) {
    GameCommands commands;
    if (!setup(scene, MakeGameConfig(Settings::Current(), ContentDir()), commands)) return false;
    for (auto& [name, handler] : commands) protocol.Register(name, std::move(handler));
    return true;
}

}  // namespace engine
