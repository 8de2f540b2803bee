#include "engine/app/HostSetup.h"

#include "engine/app/PrefsCommands.h"
#include "engine/app/Protocol.h"
#include "engine/app/ServicesCommands.h"
#include "engine/app/Settings.h"
#include "engine/app/UiCommands.h"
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

}  // namespace engine
