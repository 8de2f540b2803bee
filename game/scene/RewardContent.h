#pragma once
// The reward multiplier's content: the slot values under the swinging pointer and the two ends of
// the swing, read from economy.json's "rewardMultiplier" record and checked.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace game {

struct RewardContent {
    // One value per slot, left to right; at least RewardMultiplier::kSlotCount, each above 0.
    std::vector<float> rewardMultipliers;
    // x: where the pointer rests and the swing starts, y: the other end; degrees.
    engine::Vector2 rotateAngle{0.0f, 0.0f};
};

// Reads the record of economy.json into out. On a fault returns one line naming the file, the
// record and the field, such as
//   economy.json: rewardMultiplier.rewardMultipliers: needs at least 5 slot values, has 4
std::optional<std::string> ReadRewardContent(const nlohmann::json& economy, RewardContent& out);

}  // namespace game
