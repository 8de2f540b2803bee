/*
 * Registers a collider with its scene's PhysicsWorld on Awake; the owning body is looked up on
 * request, not stored here.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::Awake() { scene().System<PhysicsWorld>().Add(*this); }

}  // namespace engine
