/*
 * Answers overlap, nearest-point and bounding-box questions for spheres and rotated boxes.
 * Overlaps picks the test by kind: a pair with a sphere in it ends in OverlapsSphere, and two
 * boxes go to BoxesOverlap. Distances are compared squared where possible, which saves a square
 * root.
 */
#include "engine/physics/ColliderShape.h"

#include <cmath>

namespace engine {

namespace {

Vector3 ClosestPointOnBox(const ColliderShape& box, const Vector3& p) {
    // The inverse rotation brings p into the box's own axes, where a plain clamp finds the nearest
    // point.
    const Vector3 local = glm::inverse(box.rotation) * (p - box.center);
    return box.center + box.rotation * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    // Separating axes: the three faces of each box and the nine edge crossings.
    const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
    const Vector3 d = b.center - a.center;
    float r[3][3], absR[3][3];
    // Parallel edges make the cross axes vanish; the epsilon keeps them from passing as
    // separating.
    constexpr float kEps = 1e-5f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Column i of ra is a's axis i in world space, so r[i][j] is the cosine between axis i
            // of a and axis j of b.
            r[i][j] = glm::dot(ra[i], rb[j]);
            absR[i][j] = std::abs(r[i][j]) + kEps;
        }
    const float t[3] = {glm::dot(d, ra[0]), glm::dot(d, ra[1]), glm::dot(d, ra[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rA = ea[i];
        // rA and rB are the half lengths of the two boxes projected on the axis; a centre distance
        // above their sum is a gap, and one gap proves the boxes apart.
        const float rB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > rA + rB) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float rA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rB = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > rA + rB) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The cross axis is not normalised: both sides scale with its length, so the
            // comparison still holds.
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > rA + rB) return false;
        }
    }
    return true;
}

}  // namespace

Bounds ColliderShape::bounds() const {
    if (kind == Kind::Sphere) return {center - Vector3(radius), center + Vector3(radius)};
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Each world extent sums what the three rotated half edges reach along it. A box with half
    // extents 1, 1, 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 on x and z.
    const Vector3 e =
        glm::abs(m[0]) * halfExtents.x + glm::abs(m[1]) * halfExtents.y + glm::abs(m[2]) * halfExtents.z;
    return {center - e, center + e};
}

Vector3 ColliderShape::ClosestPoint(const Vector3& p) const {
    if (kind == Kind::Box) return ClosestPointOnBox(*this, p);
    const Vector3 d = p - center;
    const float len = glm::length(d);
    // Dividing by len is reached only when len exceeds radius, so a point at the centre returns
    // itself.
    return len <= radius ? p : center + d * (radius / len);
}

bool ColliderShape::OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const {
    if (kind == Kind::Sphere) {
        const float reach = radius + sphereRadius;
        const Vector3 d = sphereCenter - center;
        return glm::dot(d, d) <= reach * reach;
    }
    const Vector3 d = sphereCenter - ClosestPointOnBox(*this, sphereCenter);
    return glm::dot(d, d) <= sphereRadius * sphereRadius;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (other.kind == Kind::Sphere) return OverlapsSphere(other.center, other.radius);
    if (kind == Kind::Sphere) return other.OverlapsSphere(center, radius);
    return BoxesOverlap(*this, other);
}

}  // namespace engine
