#pragma once
// Queries on the current scene's physics world.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

class Physics {
public:
    // Every enabled collider of an active object that touches the sphere, triggers included;
    // the pointers are for the current call only.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius);
};

}  // namespace engine
