/*
 * Empties a mesh or rebuilds its normals from positions and indices, raising the version each time
 * so that the change is noticed.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    MarkModified();
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{0, 0, 0});
    // Stops before an incomplete last triangle; adding 2 to i, not subtracting from the size,
    // avoids unsigned wraparound on an empty list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index past the positions is skipped instead of reading out of bounds.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised, so larger triangles weigh more.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        const float length = glm::length(n);
        // Vertices with no usable triangle sum to zero and point up, where dividing would give
        // NaN.
        n = length > 0.0f ? n / length : Vector3{0, 1, 0};
    }
    MarkModified();
}

}  // namespace engine
