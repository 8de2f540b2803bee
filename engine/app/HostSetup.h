#pragma once
// What every host does before the game is built: the stand-ins take their settings, and the
// engine's protocol commands are registered.
#include "engine/app/Options.h"

namespace engine {

class Protocol;
class Scene;
class Services;

// The scene's services with the settings and --remote-config applied, and the protocol's
// prefs, services and interface commands registered. The services live as long as the scene.
Services& SetUpHost(Scene& scene, Protocol& protocol, const AppOptions& options);

}  // namespace engine
