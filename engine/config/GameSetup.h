#pragma once
// The contract between a host and the game: the host fills a GameConfig, calls the game's
// set-up once before the first frame and adds the commands the game returns to its automation
// protocol.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;

struct GameConfig {
    // The folder holding content/*.json.
    std::string contentDir;
    // The page the settings panel's privacy-policy button opens.
    std::string privacyPolicyUrl;
    // The SDK configuration asset's keys and app tokens, by setting name ("sdk_app_name", ...).
    // Secrets: nothing may print them.
    std::map<std::string, std::string, std::less<>> sdkKeys;
};

class Settings;
// What a host hands the game from its settings and content folder.
GameConfig MakeGameConfig(const Settings& settings, std::string contentDir);

// One automation command: the whole command object in, one answer object out.
using GameCommand = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& command)>;
// By command name; a name the engine already has is replaced.
using GameCommands = std::map<std::string, GameCommand>;

// Builds the game into the scene and fills in its commands; false when the game cannot start
// (it has printed why).
using GameSetup = std::function<bool(Scene& scene, const GameConfig& config, GameCommands& commands)>;

}  // namespace engine
