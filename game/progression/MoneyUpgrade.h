#pragma once
// The player's money upgrade: its amount multiplies every end-of-level reward.
#include "game/progression/Upgrade.h"

namespace game {

class MoneyUpgrade : public Upgrade {
public:
    using Upgrade::Initialize;
    void OnUpgrade() override;
    void OnUpgradeWithReward() override;

private:
    void LevelUp();
};

}  // namespace game
