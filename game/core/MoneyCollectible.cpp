/*
 * Hides a coin and shuts its collider when the player touches it; InitializeMoney reverses both,
 * so one object can be placed again and again.
 */
#include "game/core/MoneyCollectible.h"

#include "engine/core/ReferenceList.h"
#include "game/core/Tags.h"

namespace game {

void MoneyCollectible::InitializeMoney() {
    moneyCollider->SetEnabled(true);
    moneyObject->SetActive(true);
}

void MoneyCollectible::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    collectParticle->Play();
    // With the collider off, the coin cannot be hit again until InitializeMoney.
    moneyCollider->SetEnabled(false);
    moneyObject->SetActive(false);
}

void MoneyCollectible::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("positioner", positioner);
    refs.Required("moneyObject", moneyObject);
    refs.Required("collectParticle", collectParticle);
    refs.Required("moneyCollider", moneyCollider);
}

}  // namespace game
