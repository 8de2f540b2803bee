/*
 * Creates a fixed stock of coins and tracks their use by active state alone: an inactive coin is
 * free, an active one is taken. Initialize must run before coins are asked for, and only once,
 * since PoolMoney appends to the pool.
 */
#include "game/core/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"

namespace game {

void PoolManager::Initialize() { PoolMoney(); }

void PoolManager::PoolMoney() {
    for (int i = 0; i < moneyPoolCount; ++i) {
        engine::GameObject* coin = scene().Instantiate(moneyCollectiblePrefab, poolParent.Get());
        if (!coin) return;  // the scene has logged the unknown prefab
        MoneyCollectible* money = coin->GetComponent<MoneyCollectible>();
        if (!money) {
            engine::Debug::LogError("Coin prefab " + moneyCollectiblePrefab + " has no MoneyCollectible");
            // Removes the object just created, which would otherwise stay under poolParent without
            // belonging to the pool.
            scene().DestroyImmediate(coin);
            return;
        }
        money->InitializeMoney();
        coin->SetActive(false);
        moneyPool.emplace_back(money);
    }
}

// The coin is not marked as taken: until the caller activates it, the next call returns the same
// one.
MoneyCollectible* PoolManager::GetMoneyFromPool() const {
    for (const engine::Ref<MoneyCollectible>& money : moneyPool)
        if (money && !money->gameObject().activeInHierarchy()) return money.Get();
    return nullptr;
}

void PoolManager::RefreshMoneyPool() {
    for (const engine::Ref<MoneyCollectible>& money : moneyPool) {
        if (!money || !money->gameObject().activeInHierarchy()) continue;
        // A collected coin has its collider off and its model hidden, so both are restored before
        // it goes back.
        money->InitializeMoney();
        money->gameObject().SetActive(false);
    }
}

void PoolManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.RequiredPrefab("moneyCollectiblePrefab", moneyCollectiblePrefab);
    refs.Required("poolParent", poolParent);
}

}  // namespace game
