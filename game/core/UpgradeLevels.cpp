#include "game/core/UpgradeLevels.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"

namespace game {
namespace {
using Json = nlohmann::ordered_json;

bool ReadLevel(const Json& object, const char* name, int& level) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (it->get<int64_t>() < std::numeric_limits<int>::min() ||
               it->get<int64_t>() > std::numeric_limits<int>::max()) {
        return false;
    }
    level = it->get<int>();
    return true;
}
}  // namespace

std::string UpgradeLevels::ToJson() const {
    return Json{{"SpeedLevel", SpeedLevel},
                {"HandlingLevel", HandlingLevel},
                {"AccelerationLevel", AccelerationLevel}}
        .dump();
}

std::optional<UpgradeLevels> UpgradeLevels::FromJson(std::string_view text) {
    const Json json = engine::ParseJson<Json>(text);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    UpgradeLevels levels;
    if (!ReadLevel(json, "SpeedLevel", levels.SpeedLevel) ||
        !ReadLevel(json, "HandlingLevel", levels.HandlingLevel) ||
        !ReadLevel(json, "AccelerationLevel", levels.AccelerationLevel))
        return std::nullopt;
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
    UpgradeLevels defaults;
    defaults.Save(carName);
    return defaults;
}

void UpgradeLevels::Save(std::string_view carName) const {
    engine::Preferences::SetString(PrefKey(carName), ToJson());
}

}  // namespace game
