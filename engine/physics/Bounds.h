/*
 * Boxes are closed: two that share just a face, edge or point intersect. ClosestPoint and
 * Intersects rely on min <= max on each axis, which nothing here enforces.
 */
#pragma once
// An axis-aligned box in world space.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min, max); }
    // A default Bounds is a point at the origin, so growing one would include the origin; start
    // from a real box.
    void Encapsulate(const Bounds& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
};

}  // namespace engine
