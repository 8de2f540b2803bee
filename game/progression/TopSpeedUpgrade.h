#pragma once
// The car's top speed upgrade, bound to its record's SpeedLevel.
#include <memory>

#include "game/progression/Upgrade.h"

namespace game {

class TopSpeedUpgrade : public Upgrade {
public:
    using Upgrade::Initialize;
    void Initialize(std::shared_ptr<Car> car) override;
    void OnUpgrade() override;
    void OnUpgradeWithReward() override;

private:
    void LevelUp();
};

}  // namespace game
