#pragma once
// One level record: which template to copy and what to lay out along its path. Distances
// are metres from the start of the path; sideways offsets are metres, negative to the left.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/LevelSettings.h"

namespace game {

struct LevelData {
    // One entry per gate-group slot, in track order.
    std::vector<LevelSettings> levelSettings;
    // The level template's prefab name; its root carries a Level component.
    std::string targetLevelPrefab;
    // x = sideways offset, y = distance.
    std::vector<engine::Vector2> nosPositionList;
    std::vector<engine::Vector2> brickWallPositionList;
    bool hasDriftSection = false;
    // x = start distance, y = end distance.
    engine::Vector2 driftStartEndPositions{0, 0};
    bool hasMoneyCollectSection = false;
    engine::Vector2 moneyStartEndPositions{0, 0};
};

}  // namespace game
