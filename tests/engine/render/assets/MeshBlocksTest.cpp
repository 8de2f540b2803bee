#include "engine/render/assets/MeshBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/assets/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// A triangle as its three corners with their normals, colours and texture coordinates, for
// comparing triangles across meshes whatever their vertex order.
using Corners = std::array<float, std::size_t{3} * 12>;

std::vector<Corners> Triangles(const Mesh& m) {
    std::vector<Corners> out;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Corners c{};
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = m.indices[i + k];
            const float values[12] = {m.positions[v].x, m.positions[v].y, m.positions[v].z, m.normals[v].x,
                                      m.normals[v].y,   m.normals[v].z,   m.colors[v].r,    m.colors[v].g,
                                      m.colors[v].b,    m.colors[v].a,    m.uvs[v].x,       m.uvs[v].y};
            std::copy(values, values + 12, c.begin() + std::ptrdiff_t{12} * k);
        }
        out.push_back(c);
    }
    return out;
}

// Boxes 2 m wide and high, each centred at z and as long as given, in colours of their own.
struct Box {
    float z, length;
};
Mesh Boxes(const std::vector<Box>& boxes) {
    Mesh mesh;
    mesh.name = "facade";
    engine::MeshBuilder builder(mesh);
    for (size_t i = 0; i < boxes.size(); ++i)
        builder.Box(glm::translate(engine::Matrix4x4(1.0f), {0, 1, boxes[i].z}), {2, 2, boxes[i].length},
                    {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1}, 0.25f);
    return mesh;
}

TEST(MeshBlocksTest, EveryShapeLandsWholeInTheBlockOfItsCentre) {
    struct Case {
        std::vector<Box> boxes;
        float length;
        // Each block's name and the centres of the boxes in it.
        std::vector<std::pair<std::string, std::vector<float>>> blocks;
    };
    // The mesh starts at z = -1 (the first box's back): blocks count from there. The third case
    // has nothing from 59 to 119, so no block _1; in the fourth, a box 200 m long (as the ground
    // along the track) stays whole in the block of its centre, though it reaches from _2 to _5.
    const Case cases[] = {
        {{{0, 2}, {10, 2}, {20, 2}}, 60, {{"facade", {0, 10, 20}}}},
        {{{0, 2}, {70, 2}, {130, 2}}, 60, {{"facade_0", {0}}, {"facade_1", {70}}, {"facade_2", {130}}}},
        {{{0, 2}, {10, 2}, {130, 2}}, 60, {{"facade_0", {0, 10}}, {"facade_2", {130}}}},
        {{{0, 2}, {70, 2}, {250, 200}}, 60, {{"facade_0", {0}}, {"facade_1", {70}}, {"facade_4", {250}}}},
        {{{0, 2}, {70, 2}, {130, 2}}, 0, {{"facade", {0, 70, 130}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.blocks));
        const Mesh whole = Boxes(c.boxes);
        const auto blocks = engine::SplitAlongZ(whole, c.length);
        std::vector<std::pair<std::string, std::vector<float>>> got;
        std::vector<Corners> all;
        for (const auto& block : blocks) {
            EXPECT_EQ(block->normals.size(), block->positions.size());
            for (const Corners& t : Triangles(*block)) all.push_back(t);
            // Only the vertices its triangles use.
            std::vector<bool> used(block->positions.size(), false);
            for (uint32_t i : block->indices) used[i] = true;
            EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; })) << block->name;
            // The boxes in it, by their centres: each box's 36 corners (12 triangles) are its own.
            std::vector<float> centres;
            for (size_t i = 0; i < block->indices.size(); i += 36) {
                float lo = 1e9f, hi = -1e9f;
                for (size_t k = i; k < i + 36 && k < block->indices.size(); ++k) {
                    lo = std::min(lo, block->positions[block->indices[k]].z);
                    hi = std::max(hi, block->positions[block->indices[k]].z);
                }
                centres.push_back((lo + hi) * 0.5f);
            }
            got.emplace_back(block->name, centres);
        }
        EXPECT_EQ(got, c.blocks);
        std::vector<Corners> expected = Triangles(whole);
        std::sort(all.begin(), all.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(all, expected);
    }
}

}  // namespace
