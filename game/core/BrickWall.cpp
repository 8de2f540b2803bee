/*
 * Answers the player's trigger contact by pushing the rigid bodies within explosionRadius away and
 * letting them fall. The blast is centred on the car, so where it hits the wall decides which
 * bricks move.
 */
#include "game/core/BrickWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceList.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Tags.h"

namespace game {

void BrickWall::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    // At the height of the car's body rather than its wheels.
    const engine::Vector3 centre =
        other.gameObject().transform().position() + engine::Vector3{0.0f, 0.8f, 0.0f};
    for (engine::Collider* hit : engine::Physics::OverlapSphere(centre, explosionRadius)) {
        auto* body = hit->GetComponent<engine::Rigidbody>();
        // The sphere can also catch colliders that have no rigid body; those stay put.
        if (!body) continue;
        body->AddExplosionForce(explosionForce, centre, explosionRadius);
        body->useGravity = true;
    }
}

void BrickWall::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("positioner", positioner);
}

}  // namespace game
