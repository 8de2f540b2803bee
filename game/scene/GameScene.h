#pragma once
// The game's scene, assembled from content/: every manager, the interface, the world and the
// prefabs of levels, cars and pickups.
#include <string>

#include "engine/config/GameSetup.h"
#include "game/assets/GameModels.h"
#include "game/scene/Content.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// Builds the scene, handing the components the host's settings. The loading screen then starts
// the game by itself.
void BuildGameScene(engine::Scene& scene, const Content& content, const engine::GameConfig& config = {});
// The game's protocol commands (state).
void RegisterGameCommands(engine::GameCommands& commands, engine::Scene& scene);

// Parts of the assembly, each in its own file.
void RegisterGamePrefabs(engine::Scene& scene, const Content& content);
void BuildGameInterface(engine::Scene& scene, engine::GameObject& managers, const Content& content);

}  // namespace game

namespace game {
// The hosts' set-up: reads the content of config.contentDir, builds the scene and fills in the
// game's commands. On a content fault prints one line and returns false.
bool SetUpGame(engine::Scene& scene, const engine::GameConfig& config, engine::GameCommands& commands);
}  // namespace game
