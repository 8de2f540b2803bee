/*
 * Converts one car's upgrade levels to and from JSON and keeps them in the preference store under
 * a key built from the car's name. Load falls back to zeros and saves them, so after it the key
 * holds a record.
 */
#include "game/core/UpgradeLevels.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"

namespace game {
namespace {
using Json = nlohmann::ordered_json;
}  // namespace

std::string UpgradeLevels::ToJson() const {
    return Json{{"SpeedLevel", SpeedLevel},
                {"HandlingLevel", HandlingLevel},
                {"AccelerationLevel", AccelerationLevel}}
        .dump();
}

std::optional<UpgradeLevels> UpgradeLevels::FromJson(std::string_view text) {
    const engine::JsonParse<Json> parsed = engine::ParseJsonObject<Json>(text);
    if (!parsed.ok()) return std::nullopt;
    engine::OrderedJsonReader reader("");
    const engine::JsonNode<Json> root = reader.Root(parsed.value);
    UpgradeLevels levels;
    // A missing member leaves the field at its default of 0.
    root.Optional("SpeedLevel").Read(levels.SpeedLevel);
    root.Optional("HandlingLevel").Read(levels.HandlingLevel);
    root.Optional("AccelerationLevel").Read(levels.AccelerationLevel);
    // The reader gathers errors from all three reads, so one check here refuses the whole record
    // if any member was bad.
    if (!reader.ok()) return std::nullopt;
    return levels;
}

std::string UpgradeLevels::PrefKey(std::string_view carName) {
    return std::string(carName) + std::string(PlayerPrefKeys::UpgradesSuffix);
}

UpgradeLevels UpgradeLevels::Load(std::string_view carName) {
    const std::string key = PrefKey(carName);
    const std::string text = engine::Preferences::GetString(key);
    if (!text.empty()) {
        if (std::optional<UpgradeLevels> levels = FromJson(text)) return *levels;
        engine::Debug::Log("Corrupt preference file for " + key);
    }
    // Reached for empty and unreadable text alike; saving replaces the bad record, so the next
    // Load parses cleanly.
    UpgradeLevels defaults;
    defaults.Save(carName);
    return defaults;
}

void UpgradeLevels::Save(std::string_view carName) const {
    engine::Preferences::SetString(PrefKey(carName), ToJson());
}

}  // namespace game
