/*
 * Builds a flat ribbon of triangles along a stretch of a path and keeps it until an input changes.
 * A read through mesh() compares a fresh snapshot of the inputs with the one the last build used,
 * and a difference runs RebuildImmediate. That samples the path row by row in world space and
 * stores the vertices in this object's local space. Each rebuild raises the version, which tells a
 * renderer that its uploaded copy is old.
 */
#include "engine/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// Whatever RebuildImmediate reads must be part of this key; an input left out would let mesh()
// return an outdated ribbon.
SplineMesh::Key SplineMesh::CurrentKey() const {
    Key k;
    k.spline = spline.Get();
    k.splineVersion = k.spline ? k.spline->version() : 0;
    k.clipFrom = clipFrom;
    k.clipTo = clipTo;
    k.offset = offset;
    k.width = width;
    k.rowSpacing = rowSpacing;
    k.uvScale = uvScale;
    k.pose = transform().localToWorldMatrix();
    return k;
}

const MeshData& SplineMesh::mesh() {
    if (!everBuilt_ || !(CurrentKey() == built_)) RebuildImmediate();
    return mesh_;
}

void SplineMesh::RebuildImmediate() {
    // Stored before the early returns, so that a missing path or an empty stretch also counts as
    // built and is not tried again at each read.
    built_ = CurrentKey();
    everBuilt_ = true;
    ++meshVersion_;
    mesh_.Clear();
    const SplinePath* path = built_.spline;
    if (!path) return;
    const double from = std::clamp(std::min(clipFrom, clipTo), 0.0, 1.0);
    const double to = std::clamp(std::max(clipFrom, clipTo), 0.0, 1.0);
    const double length = path->CalculateLength(from, to);
    if (length <= 0.0) return;

    // The floor of 1 cm keeps a zero or negative rowSpacing from dividing by zero or asking for
    // endless rows.
    const double spacing = std::max(static_cast<double>(rowSpacing), 0.01);
    // At least two rows, spread evenly: 2.2 m at a spacing of 0.5 gives ceil(4.4) + 1 = 6 rows,
    // 0.44 m apart.
    const int rows = std::max(2, static_cast<int>(std::ceil(length / spacing)) + 1);
    const Matrix4x4 toLocal = glm::inverse(built_.pose);
    const float half = width * 0.5f;
    mesh_.positions.reserve(static_cast<size_t>(rows) * 2);
    mesh_.normals.reserve(static_cast<size_t>(rows) * 2);
    mesh_.uvs.reserve(static_cast<size_t>(rows) * 2);
    Vector3 last[2];  // the edges of the row before, in world space
    for (int r = 0; r < rows; ++r) {
        const double along = length * r / (rows - 1);
        const SplineSample s = path->Evaluate(path->Travel(from, along));
        const Vector3 centre = s.position + s.right * offset.x + s.up * offset.y + s.forward * offset.z;
        const Vector3 normal = glm::normalize(Vector3(toLocal * Vector4(s.up, 0.0f)));
        const float v = static_cast<float>(along) * uvScale.y;
        Vector3 edges[2] = {centre - s.right * half, centre + s.right * half};
        // On a bend tighter than half the width the inner edge would run backwards and fold the
        // ribbon over, its triangles turned upside down: that edge waits where it was instead.
        for (int e = 0; e < 2; ++e) {
            if (r > 0 && glm::dot(edges[e] - last[e], s.forward) <= 0.0f) edges[e] = last[e];
            last[e] = edges[e];
        }
        mesh_.positions.push_back(Vector3(toLocal * Vector4(edges[0], 1.0f)));
        mesh_.positions.push_back(Vector3(toLocal * Vector4(edges[1], 1.0f)));
        mesh_.normals.push_back(normal);
        mesh_.normals.push_back(normal);
        mesh_.uvs.push_back({0.0f, v});
        mesh_.uvs.push_back({uvScale.x, v});
    }
    mesh_.indices.reserve(static_cast<size_t>(rows - 1) * 6);
    for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rows); ++r) {
        const uint32_t l0 = r * 2, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        // Two triangles per pair of rows, both wound so that (l1 - l0) x (r0 - l0) points along
        // the path's up.
        mesh_.indices.insert(mesh_.indices.end(), {l0, l1, r0, r0, l1, r1});
    }
}

}  // namespace engine
