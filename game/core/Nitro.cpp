/*
 * Makes a nitro bottle vanish with a particle burst when the player drives through it.
 */
#include "game/core/Nitro.h"

#include "engine/core/ReferenceList.h"
#include "game/core/Tags.h"

namespace game {

void Nitro::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    collectParticle->Play();
    // Nothing in this class turns the collider back on, so a bottle is spent after one pickup.
    nosCollider->SetEnabled(false);
    nosObject->SetActive(false);
}

void Nitro::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("nosObject", nosObject);
    refs.Required("collectParticle", collectParticle);
    refs.Required("nosCollider", nosCollider);
    refs.Required("positioner", positioner);
}

}  // namespace game
