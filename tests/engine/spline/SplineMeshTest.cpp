/*
 * Checks the ribbon mesh that SplineMesh builds along a SplinePath: its extent, vertex layout and
 * winding, when it is rebuilt, and how it behaves on a tight bend. The tests change the clip
 * range, the path or the ribbon's fields and then call mesh(), which returns geometry in the space
 * of the ribbon's object. MeshScene supplies a straight path along z, so expected positions can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/spline/SplineMesh.h"

using namespace engine;

namespace {

// The path is 40 m long with points at z = 0, 10 and 40, spaced unevenly so that clip fractions
// taken by point index would give other places than fractions of length. The object stands at z =
// 5, so mesh z is path z minus 5. The members are initialised in order, each from those above it.
struct MeshScene {
    Scene scene;
    SplinePath* path = scene.CreateGameObject("Path")->AddComponent<SplinePath>();
    GameObject* object = scene.CreateGameObject("DriftMesh");
    SplineMesh* ribbon = object->AddComponent<SplineMesh>();
    MeshScene() {
        path->SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 40}});
        object->transform().localPosition = {0, 0, 5};
        ribbon->spline = path;
        ribbon->width = 2.0f;
    }
};

// An empty mesh gives 1e9, far from any expected value, so the comparison fails.
float MinZ(const MeshData& m) {
    float z = 1e9f;
    for (const Vector3& p : m.positions) z = std::min(z, p.z);
    return z;
}
float MaxZ(const MeshData& m) {
    float z = -1e9f;
    for (const Vector3& p : m.positions) z = std::max(z, p.z);
    return z;
}

TEST(SplineMeshTest, RibbonCoversTheClippedStretchInItsObjectsSpace) {
    MeshScene s;
    s.ribbon->SetClipRange(0.25, 0.75);
    s.ribbon->offset = {0.5f, 0.015f, 0.0f};
    const MeshData& m = s.ribbon->mesh();

    ASSERT_FALSE(m.empty());
    ASSERT_EQ(m.positions.size(), m.normals.size());
    ASSERT_EQ(m.positions.size(), m.uvs.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Metres 10 to 30 of the path, seen from the mesh object standing at z = 5.
    EXPECT_NEAR(MinZ(m), 5.0f, 1e-3f);
    EXPECT_NEAR(MaxZ(m), 25.0f, 1e-3f);
    // The first and last vertices sit at the two ends, so the rows run in path order.
    EXPECT_NEAR(m.positions.front().z, 5.0f, 1e-3f);
    EXPECT_NEAR(m.positions.back().z, 25.0f, 1e-3f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3& p = m.positions[i];
        // Half the width of 2 on either side of the x offset 0.5 gives -0.5 and 1.5.
        EXPECT_NEAR(p.x, i % 2 == 0 ? -0.5f : 1.5f, 1e-3f);  // left edge, then right edge
        EXPECT_NEAR(p.y, 0.015f, 1e-4f);
        EXPECT_NEAR(m.normals[i].y, 1.0f, 1e-4f);
        EXPECT_NEAR(m.uvs[i].x, i % 2 == 0 ? 0.0f : 1.0f, 1e-6f);
        // The second texture coordinate counts metres from the start of the clip, from 0 to 20
        // here.
        EXPECT_NEAR(m.uvs[i].y, p.z - 5.0f, 1e-3f);
    }
    // Rows at most rowSpacing apart, triangles facing up along the normals.
    EXPECT_GE(m.positions.size() / 2, static_cast<size_t>(20 / s.ribbon->rowSpacing) + 1);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        SCOPED_TRACE(t);
        // Stops the test before an index out of range is used to read positions below.
        ASSERT_LT(std::max({m.indices[t], m.indices[t + 1], m.indices[t + 2]}), m.positions.size());
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

TEST(SplineMeshTest, RebuildsWhenTheClipOrThePathChanges) {
    MeshScene s;
    s.ribbon->SetClipRange(0.25, 0.75);
    ASSERT_FALSE(s.ribbon->mesh().empty());
    const unsigned long long first = s.ribbon->meshVersion();
    s.scene.Frame(1 / 60.f);
    s.ribbon->mesh();
    EXPECT_EQ(s.ribbon->meshVersion(), first);  // nothing changed: no rebuild

    s.ribbon->SetClipRange(1.0, 0.5);  // reversed: read in order
    // Clip 0.5 to 1 covers metres 20 to 40 of the path, which is 15 to 35 from the object.
    EXPECT_NEAR(MinZ(s.ribbon->mesh()), 15.0f, 1e-3f);
    EXPECT_NEAR(MaxZ(s.ribbon->mesh()), 35.0f, 1e-3f);
    EXPECT_GT(s.ribbon->meshVersion(), first);

    // The path now ends at 80, and 80 - 5 = 75. The clip is untouched, so the change of the path
    // alone must cause the rebuild.
    s.path->SetPointPosition(2, {0, 0, 80});
    EXPECT_NEAR(MaxZ(s.ribbon->mesh()), 75.0f, 1e-3f);

    s.ribbon->SetClipRange(0.5, 0.5);
    EXPECT_TRUE(s.ribbon->mesh().empty());
    // Restores the full clip, so that the empty mesh below can come only from the missing spline.
    s.ribbon->SetClipRange(0.0, 1.0);
    s.ribbon->spline = nullptr;
    EXPECT_TRUE(s.ribbon->mesh().empty());
}

// A ribbon wider than twice a bend's radius would fold over on the bend's inner side, and the
// fold's triangles, turned upside down, would be culled as back faces: none is.
TEST(SplineMeshTest, AWideRibbonDoesNotFoldOverOnATightBend) {
    MeshScene s;
    s.object->transform().localPosition = {0, 0, 0};
    s.path->SetPoints({{0, 0, 0}, {0, 0, 20}, {10, 0, 30}, {20, 0, 20}, {20, 0, 0}});
    // Reaches 20 to each side, while the two straight legs of the path are just 20 apart.
    s.ribbon->width = 40.0f;
    s.ribbon->rowSpacing = 1.0f;
    const MeshData& m = s.ribbon->mesh();
    // Makes sure there are more than ten triangles, since an empty mesh would pass the fold count
    // below.
    ASSERT_GT(m.indices.size(), 30u);
    int folded = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                      c = m.positions[m.indices[i + 2]];
        // A triangle whose winding opposes its vertex normal has turned over. Triangles squeezed
        // to zero area give 0 and are not counted.
        if (glm::dot(glm::cross(b - a, c - a), m.normals[m.indices[i]]) < 0.0f) ++folded;
    }
    EXPECT_EQ(folded, 0);
}

}  // namespace
