#pragma once
// Turning content records into the components' own types.
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/core/LevelData.h"
#include "game/tuning/Tune.h"

namespace game {

engine::Color ColorFrom(const nlohmann::json& rgba);
engine::Vector2 Vector2From(const nlohmann::json& xy);
TuneType TuneTypeFrom(const std::string& name);
Tune TuneFrom(const nlohmann::json& record);
LevelData LevelDataFrom(const nlohmann::json& record);

}  // namespace game
