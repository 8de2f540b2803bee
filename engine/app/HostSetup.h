#pragma once
// What every host does before the game is built: the stand-ins take their settings, and the
// engine's protocol commands are registered.
#include "engine/app/Options.h"
#include "engine/config/GameSetup.h"

#include <optional>
#include <string>

namespace engine {

class Protocol;
class Scene;
class Services;

// The scene's services with the settings and --remote-config applied (without either, the
// remote values the game ships in content/remote-values.json), and the protocol's
// prefs, services and interface commands registered. The services live as long as the scene.
Services& SetUpHost(Scene& scene, Protocol& protocol, const AppOptions& options);

// The `clock` command: a monotonic time in milliseconds, so that a script can time its steps
// the same way on every host that offers it (benchmarks).
void RegisterClockCommand(Protocol& protocol);

// Loads the process's settings: the shipped defaults, the user's settings file (a replay's
// recorded text in its place) and --set; the fault's one line, if any.
std::optional<std::string> LoadSettings(const AppOptions& options);

// Runs the game's set-up with the content folder of this process and registers the commands
// it returns; false when the game cannot start.
bool SetUpGameOnHost(const GameSetup& setup, Scene& scene, Protocol& protocol);

}  // namespace engine
