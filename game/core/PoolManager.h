#pragma once
// The coin pool: made once at start-up and never grown; every level's layout takes its coins
// from it and the runner end gives them all back.
//
// Scene: moneyCollectiblePrefab (prefab name; its root carries a MoneyCollectible),
// poolParent, moneyPoolCount.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/MoneyCollectible.h"

namespace game {

class GateGroup;

class PoolManager : public engine::Component {
public:
    std::string moneyCollectiblePrefab;
    engine::Ref<engine::Transform> poolParent;
    int moneyPoolCount = 0;
    // Empty until PoolMoney; in creation order.
    std::vector<engine::Ref<MoneyCollectible>> moneyPool;
    // Declared for a gate pool that nothing uses.
    std::string gatePrefab;
    int gatePoolCount = 0;
    std::vector<engine::Ref<GateGroup>> gatePool;

    void Initialize();
    // Creates moneyPoolCount coins under poolParent, each ready and inactive.
    void PoolMoney();
    // The first coin in pool order that is not active in the hierarchy; null when all are.
    MoneyCollectible* GetMoneyFromPool() const;
    // Every coin in use is made ready again and inactive.
    void RefreshMoneyPool();
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
