#pragma once
// Vertex data for the renderer, in the local space of the object that draws it. Per-vertex lists
// are either empty or as long as positions. Whoever changes the lists calls MarkModified, so that
// a backend knows to upload them again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    // Three indices a triangle; (b - a) x (c - a) points out of its front face.
    std::vector<uint32_t> indices;

    bool empty() const { return indices.empty(); }
    void Clear();
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();

    void MarkModified() { ++version_; }
    unsigned long long version() const { return version_; }

private:
    unsigned long long version_ = 0;
};

}  // namespace engine
