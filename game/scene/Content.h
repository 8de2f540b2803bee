#pragma once
// The scene's data, read from content/*.json and checked before anything is built.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct Content {
    nlohmann::json tuning;   // tuning.json: the nine catalogue lists
    nlohmann::json cars;     // cars.json: podiums and car templates
    nlohmann::json levels;   // levels.json: level templates, records and cities
    nlohmann::json economy;  // economy.json: starting money, coin pool, upgrades
    nlohmann::json texts;    // texts.json: win and lose lines
};

// Reads and checks every file. On the first fault returns one line naming the file, the
// record and the field, such as
//   levels.json: levelData[3].levelSettings[2].leftGateIndex: 12 is beyond exhaustTuneList (10 entries)
std::optional<std::string> LoadContent(const std::string& dir, Content& out);
// The same checks on content already read.
std::optional<std::string> CheckContent(const Content& content);

}  // namespace game
