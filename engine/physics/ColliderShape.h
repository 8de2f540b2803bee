#pragma once
// A collider's shape placed in world space, and the overlap tests between shapes.
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Sphere;
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};  // boxes only
    Vector3 halfExtents{0, 0, 0};     // boxes only
    float radius = 0.0f;              // spheres only

    Bounds bounds() const;
    // Touching counts as overlapping.
    bool Overlaps(const ColliderShape& other) const;
    bool OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const;
    // The point of the shape (surface or inside) nearest to p; p itself when inside.
    Vector3 ClosestPoint(const Vector3& p) const;
};

}  // namespace engine
