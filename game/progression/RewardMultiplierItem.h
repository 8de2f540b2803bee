#pragma once
// One slot label of the reward multiplier's row.
//
// Scene: multiplierText.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class RewardMultiplierItem : public engine::Component {
public:
    engine::Ref<engine::Text> multiplierText;

    void SetMultiplier(float multiplier);

    // The value in plain decimal form, no trailing zeros, then "X": 1.5 reads "1.5X", 2 reads "2X".
    static std::string MultiplierLabel(float multiplier);
};

}  // namespace game
