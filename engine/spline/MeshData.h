#pragma once
// Plain vertex data for the renderer: what a mesh along a path produces.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    // Three indices a triangle; (b - a) x (c - a) points along the vertex normals.
    std::vector<uint32_t> indices;

    bool empty() const { return indices.empty(); }
    void Clear() {
        positions.clear();
        normals.clear();
        uvs.clear();
        indices.clear();
    }
};

}  // namespace engine
