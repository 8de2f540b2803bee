#pragma once
// The reward multiplier's interface on the 1080 x 1920 portrait reference canvas.
#include "engine/core/GameObject.h"
#include "game/progression/RewardMultiplier.h"
#include "game/scene/RewardContent.h"
#include "game/scene/UiBuilder.h"

namespace game {

// Builds the panel, hidden, in the lower half of parent (the end panel): the multiplier label,
// the row of slots, the pointer on its pivot below them, the claim button (payout, "FREE" or the
// advert icon) and the skip button; and the count-up label beside it in parent, which stays
// when the panel closes. The slots are sized so that each spans the angles that pick it.
RewardMultiplier* BuildRewardMultiplier(UiBuilder& ui, engine::GameObject& parent,
                                        const RewardContent& content);

}  // namespace game
