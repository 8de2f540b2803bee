/*
 * Forwards the query to the current scene's PhysicsWorld; a scene without one yields an empty
 * list, not an error.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius) {
    PhysicsWorld* world = Scene::Current().FindSystem<PhysicsWorld>();
    return world ? world->OverlapSphere(position, radius) : std::vector<Collider*>{};
}

}  // namespace engine
