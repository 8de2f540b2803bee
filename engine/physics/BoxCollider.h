#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Edge lengths in the object's local space, before its scale.
    Vector3 size{1, 1, 1};

    ColliderShape WorldShape() const override;
};

}  // namespace engine
