#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    // In the object's local space; scaled by the largest axis of its lossy scale.
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace engine
