#pragma once
// The car's handling upgrade, bound to its record's HandlingLevel.
#include <memory>

#include "game/progression/Upgrade.h"

namespace game {

class HandlingUpgrade : public Upgrade {
public:
    using Upgrade::Initialize;
    void Initialize(std::shared_ptr<Car> car) override;
    void OnUpgrade() override;
    void OnUpgradeWithReward() override;

private:
    void LevelUp();
};

}  // namespace game
