#include "game/core/Nitro.h"

#include "game/core/Tags.h"

namespace game {

void Nitro::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    if (collectParticle) collectParticle->Play();
    if (nosCollider) nosCollider->SetEnabled(false);
    if (nosObject) nosObject->SetActive(false);
}

}  // namespace game
