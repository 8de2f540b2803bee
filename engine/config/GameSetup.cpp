/*
 * Copies settings into the GameConfig a game receives; a missing privacy address becomes an empty
 * string, and SDK keys keep their full names.
 */
#include "engine/config/GameSetup.h"

#include <utility>

#include "engine/config/Settings.h"

namespace engine {

GameConfig MakeGameConfig(const Settings& settings, std::string contentDir) {
    GameConfig config;
    config.contentDir = std::move(contentDir);
    config.privacyPolicyUrl = settings.GetString("privacy_policy_url");
    config.sdkKeys = settings.StringsWithPrefix("sdk_");
    return config;
}

}  // namespace engine
