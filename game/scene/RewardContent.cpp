/*
 * Turns one JSON record into a RewardContent, gathering faults in a reader and filling the
 * caller's struct only once everything has passed.
 */
#include "game/scene/RewardContent.h"

#include <fmt/format.h>

#include "engine/core/JsonReader.h"
#include "game/progression/RewardMultiplier.h"

namespace game {
using nlohmann::json;

std::optional<std::string> ReadRewardContent(const json& economy, RewardContent& out) {
    using Node = engine::JsonNode<json>;
    engine::JsonReader r("economy.json");
    const Node record = r.Root(economy).Field("rewardMultiplier").Object();
    // The pointer picks indices 0 to 4: a shorter row would be read past its end.
    const Node slots = record.Field("rewardMultipliers").Array();
    slots.Check(
        slots.size() >= static_cast<size_t>(RewardMultiplier::kSlotCount),
        fmt::format("needs at least {} slot values, has {}", RewardMultiplier::kSlotCount, slots.size()));
    std::vector<float> values;
    slots.Each([&](const Node& slot) {
        double v = 0;
        // Zero fails as well as negatives; a rejected slot is not added.
        if (slot.Read(v, "must be a number above 0") && slot.Check(v > 0.0, "must be a number above 0"))
            values.push_back(static_cast<float>(v));
    });
    float angles[2];
    record.Field("rotateAngle").Numbers(angles, 2, "must be two numbers");
    // Must come before the copies below: after a fault the angles may be unset and the values
    // incomplete. Returning here also leaves out as the caller passed it.
    if (!r.ok()) return r.fault();
    out.rewardMultipliers = std::move(values);
    out.rotateAngle = {angles[0], angles[1]};
    return std::nullopt;
}

}  // namespace game
