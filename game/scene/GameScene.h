#pragma once
// The game's scene, assembled from content/: every manager, the interface, the world and the
// prefabs of levels, cars and pickups.
#include <memory>
#include <string>

#include "engine/config/GameSetup.h"
#include "game/assets/GameModels.h"
#include "game/scene/Content.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct DragRaceHud;

// Builds the scene, handing the components the host's settings. The loading screen then starts
// the game by itself.
void BuildGameScene(engine::Scene& scene, const Content& content, const engine::GameConfig& config = {});
// The game's protocol commands (state).
void RegisterGameCommands(engine::GameCommands& commands, engine::Scene& scene);

// Parts of the assembly, each in its own file.
// Every level's race set-up is wired to the one race interface, which the interface fills in
// when the scene is built; level templates are made later, so they hold it shared.
void RegisterGamePrefabs(engine::Scene& scene, const Content& content,
                         const std::shared_ptr<const DragRaceHud>& hud);
void BuildGameInterface(engine::Scene& scene, engine::GameObject& managers, const Content& content,
                        DragRaceHud& hud);

}  // namespace game

namespace game {
// The game's models and sprites for the host's renderer; every scene's set-up calls it first.
void RegisterGameAssets(engine::Scene& scene, const engine::GameConfig& config);
// The hosts' set-up: reads the content of config.contentDir, builds the scene and fills in the
// game's commands. On a content fault prints one line and returns false.
bool SetUpGame(engine::Scene& scene, const engine::GameConfig& config, engine::GameCommands& commands);
}  // namespace game
