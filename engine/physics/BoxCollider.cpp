/*
 * Places the local box in world space from the object's transform.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = t.TransformPoint(center);
    s.rotation = t.rotation();
    // A mirrored (negative) scale or size would give negative half extents; abs prevents that.
    s.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    return s;
}

}  // namespace engine
