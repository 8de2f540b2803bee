#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/GlMeshBatch.h"

using namespace engine;

namespace {

// One triangle on a slope, facing (1, 1, 0), its vertices grey.
GlMeshCache::Entry Triangle() {
    GlMeshCache::Entry e;
    const float n = 0.70710678f;
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, -1, 0}, Vector3{0, 0, 1}})
        e.vertices.insert(e.vertices.end(), {p.x, p.y, p.z, n, n, 0, p.x, p.z, 0.5f, 0.5f, 0.5f, 1});
    e.indices = {0, 1, 2};
    return e;
}

Vector3 At(const GlMeshBatch::Run& run, size_t vertex, size_t offset) {
    const float* f = run.vertices.data() + vertex * GlMeshCache::kFloats + offset;
    return {f[0], f[1], f[2]};
}

// A second mesh's indices point past the first's vertices; positions move into world space,
// normals stay perpendicular under a squashing scale, and the base colour tints each vertex.
TEST(MeshBatchTest, MeshesJoinOneRunInWorldSpace) {
    const GlMeshCache::Entry triangle = Triangle();
    GlMeshBatch::Run run;
    GlMeshBatch::Append(run, triangle, Matrix4x4(1.0f), Color::white);
    // Turned about y by 90 degrees, then 4 m along x; x squashed to a quarter before the turn.
    const Matrix4x4 model = glm::scale(
        glm::rotate(glm::translate(Matrix4x4(1.0f), Vector3{4, 0, 0}), glm::radians(90.0f), Vector3{0, 1, 0}),
        Vector3{0.25f, 1, 1});
    GlMeshBatch::Append(run, triangle, model, Color{1, 0.5f, 0, 1});

    ASSERT_EQ(run.vertices.size(), 6 * GlMeshCache::kFloats);
    EXPECT_EQ(run.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    const Vector3 moved = At(run, 4, 0);  // local (1, -1, 0)
    EXPECT_NEAR(moved.x, 4.0f, 1e-5f);
    EXPECT_NEAR(moved.y, -1.0f, 1e-5f);
    EXPECT_NEAR(moved.z, -0.25f, 1e-5f);
    const Vector3 n = At(run, 3, 3);
    EXPECT_NEAR(glm::dot(n, At(run, 4, 0) - At(run, 3, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(n, At(run, 5, 0) - At(run, 3, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(At(run, 0, 8), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(At(run, 3, 8), (Vector3{0.5f, 0.25f, 0.0f}));
}

// With the faces culled, a mirrored model's triangles must keep the side their normals point to:
// merged in world space, each is turned back, so winding and normal agree as they did unmirrored.
TEST(MeshBatchTest, AMirroredMeshKeepsItsWindingAgainstItsNormals) {
    const GlMeshCache::Entry triangle = Triangle();
    auto facing = [&](const Matrix4x4& model) {
        GlMeshBatch::Run run;
        GlMeshBatch::Append(run, triangle, model, Color::white);
        const Vector3 a = At(run, run.indices[0], 0), b = At(run, run.indices[1], 0),
                      c = At(run, run.indices[2], 0);
        return glm::dot(glm::cross(b - a, c - a), At(run, 0, 3)) > 0.0f;
    };
    const bool plain = facing(Matrix4x4(1.0f));
    EXPECT_EQ(facing(glm::scale(Matrix4x4(1.0f), Vector3{-1, 1, 1})), plain);
    EXPECT_EQ(facing(glm::scale(Matrix4x4(1.0f), Vector3{-1, -1, 1})), plain);
}

}  // namespace
