#include "game/progression/RewardMultiplierItem.h"

#include "engine/ui/NumberFormat.h"

namespace game {

void RewardMultiplierItem::SetMultiplier(float multiplier) {
    if (multiplierText) multiplierText->text = MultiplierLabel(multiplier);
}

// The general form keeps 7 significant digits, so a float such as 2.2f still reads "2.2".
std::string RewardMultiplierItem::MultiplierLabel(float multiplier) {
    return engine::FormatNumber(multiplier) + "X";
}

}  // namespace game
