/*
 * Checks the rewardMultiplier record field by field and copies it into a RewardContent. The first
 * failed check ends the read with its message. The output is assigned after the last check, so a
 * failed read leaves the caller's values as they were.
 */
#include "game/scene/RewardContent.h"

#include <fmt/format.h>

#include "game/progression/RewardMultiplier.h"

namespace game {
using nlohmann::json;

namespace {

// An empty field names the record itself: ("", "missing") gives "economy.json: rewardMultiplier:
// missing". Otherwise a dot joins the two names.
std::string Fault(const std::string& field, const std::string& what) {
    return fmt::format("economy.json: rewardMultiplier{}{}: {}", field.empty() ? "" : ".", field, what);
}

}  // namespace

std::optional<std::string> ReadRewardContent(const json& economy, RewardContent& out) {
    if (!economy.is_object() || !economy.contains("rewardMultiplier")) return Fault("", "missing");
    const json& record = economy["rewardMultiplier"];
    if (!record.is_object()) return Fault("", "has the wrong type");

    if (!record.contains("rewardMultipliers")) return Fault("rewardMultipliers", "missing");
    const json& slots = record["rewardMultipliers"];
    if (!slots.is_array()) return Fault("rewardMultipliers", "has the wrong type");
    // The pointer picks indices 0 to 4: a shorter row would be read past its end.
    if (slots.size() < static_cast<size_t>(RewardMultiplier::kSlotCount))
        return Fault("rewardMultipliers", fmt::format("needs at least {} slot values, has {}",
                                                      RewardMultiplier::kSlotCount, slots.size()));
    std::vector<float> values;
    for (size_t i = 0; i < slots.size(); ++i) {
        // The type test must come first, because get throws on a value that isn't a number. Slots
        // past kSlotCount are checked and kept too.
        if (!slots[i].is_number() || slots[i].get<double>() <= 0.0)
            return Fault(fmt::format("rewardMultipliers[{}]", i), "must be a number above 0");
        values.push_back(slots[i].get<float>());
    }

    if (!record.contains("rotateAngle")) return Fault("rotateAngle", "missing");
    const json& angles = record["rotateAngle"];
    // The size is tested before the elements are touched. The order of the two angles isn't
    // checked.
    if (!angles.is_array() || angles.size() != 2 || !angles[0].is_number() || !angles[1].is_number())
        return Fault("rotateAngle", "must be two numbers");

    out.rewardMultipliers = std::move(values);
    out.rotateAngle = {angles[0].get<float>(), angles[1].get<float>()};
    return std::nullopt;
}

}  // namespace game
