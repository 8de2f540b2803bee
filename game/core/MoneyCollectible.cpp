#include "game/core/MoneyCollectible.h"

#include "game/core/Tags.h"

namespace game {

void MoneyCollectible::InitializeMoney() {
    if (moneyCollider) moneyCollider->SetEnabled(true);
    if (moneyObject) moneyObject->SetActive(true);
}

void MoneyCollectible::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    if (collectParticle) collectParticle->Play();
    if (moneyCollider) moneyCollider->SetEnabled(false);
    if (moneyObject) moneyObject->SetActive(false);
}

}  // namespace game
