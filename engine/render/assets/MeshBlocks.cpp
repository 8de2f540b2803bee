/*
 * Distributes a mesh's triangles over blocks along z while keeping touching triangles together.
 * One pass joins consecutive triangles into shapes and records the z extent of each; a second pass
 * sends each triangle to the block of its shape's centre and copies the vertices it uses. Both
 * passes skip triangles whose indices lie outside the positions, so the shape table is read only
 * where it was filled.
 */
#include "engine/render/assets/MeshBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace engine {
namespace {

// A triangle's bounds touch the shape's so far (within a tenth of a millimetre).
bool Touch(const Vector3& lo, const Vector3& hi, const Vector3& a, const Vector3& b) {
    // The slack joins faces whose shared edge differs by rounding.
    constexpr float e = 1e-4f;
    return a.x <= hi.x + e && b.x >= lo.x - e && a.y <= hi.y + e && b.y >= lo.y - e && a.z <= hi.z + e &&
           b.z >= lo.z - e;
}

}  // namespace

// The source mesh is left unchanged. One without a valid triangle gives an empty list.
std::vector<std::shared_ptr<Mesh>> SplitAlongZ(const Mesh& mesh, float length) {
    const size_t n = mesh.positions.size();
    float from = std::numeric_limits<float>::max(), to = std::numeric_limits<float>::lowest();
    for (const Vector3& p : mesh.positions) {
        from = std::min(from, p.z);
        to = std::max(to, p.z);
    }
    // An extent of 250 with a length of 100 gives floor(2.5) + 1 = 3 blocks.
    size_t blocks = 1;
    if (length > 0.0f && n > 0 && to - from > length)
        blocks = static_cast<size_t>(std::floor((to - from) / length)) + 1;
    auto valid = [&](size_t i) {
        return mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n;
    };

    // Shapes: runs of triangles whose bounds touch the run's, each with its extent along z.
    std::vector<size_t> shapeOf(mesh.indices.size() / 3, 0);
    std::vector<std::pair<float, float>> extent;
    Vector3 lo{0, 0, 0}, hi{0, 0, 0};
    // Skipped for a single block, where blockOf returns 0 without looking at extent. Triangles are
    // compared only with the shape being built, so the order of the indices decides what is
    // joined.
    for (size_t i = 0; blocks > 1 && i + 2 < mesh.indices.size(); i += 3) {
        if (!valid(i)) continue;
        const Vector3 &a = mesh.positions[mesh.indices[i]], &b = mesh.positions[mesh.indices[i + 1]],
                      &c = mesh.positions[mesh.indices[i + 2]];
        const Vector3 tlo = glm::min(a, glm::min(b, c)), thi = glm::max(a, glm::max(b, c));
        if (extent.empty() || !Touch(lo, hi, tlo, thi)) {
            extent.emplace_back();
            lo = tlo;
            hi = thi;
        } else {
            lo = glm::min(lo, tlo);
            hi = glm::max(hi, thi);
        }
        extent.back() = {lo.z, hi.z};
        shapeOf[i / 3] = extent.size() - 1;
    }
    auto blockOf = [&](size_t triangle) -> size_t {
        if (blocks == 1) return 0;
        const auto [low, high] = extent[shapeOf[triangle]];
        // Clamped at 0 before the cast to an unsigned type, and at the last block afterwards, so
        // that rounding cannot lead outside out.
        const float centre = (low + high) * 0.5f;
        return std::min(static_cast<size_t>(std::max(centre - from, 0.0f) / length), blocks - 1);
    };

    std::vector<std::shared_ptr<Mesh>> out(blocks);
    // Each vertex's index in the block that took it last: a vertex that two blocks use is copied
    // into each.
    constexpr size_t kNone = std::numeric_limits<size_t>::max();
    std::vector<size_t> owner(n, kNone);
    std::vector<uint32_t> slot(n, 0);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (!valid(i)) continue;
        const size_t k = blockOf(i / 3);
        if (!out[k]) {
            out[k] = std::make_shared<Mesh>();
            out[k]->name = blocks == 1 ? mesh.name : mesh.name + "_" + std::to_string(k);
        }
        Mesh& block = *out[k];
        for (size_t c = i; c < i + 3; ++c) {
            const uint32_t v = mesh.indices[c];
            // First use of v by this block, or a return to it after another block took v, which
            // copies the vertex once more.
            if (owner[v] != k) {
                owner[v] = k;
                slot[v] = static_cast<uint32_t>(block.positions.size());
                block.positions.push_back(mesh.positions[v]);
                // An attribute list that does not match the positions in length is left out of the
                // blocks altogether.
                if (mesh.normals.size() == n) block.normals.push_back(mesh.normals[v]);
                if (mesh.uvs.size() == n) block.uvs.push_back(mesh.uvs[v]);
                if (mesh.colors.size() == n) block.colors.push_back(mesh.colors[v]);
            }
            block.indices.push_back(slot[v]);
        }
    }
    // Blocks keep the number they were named with, so the names can have gaps.
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    return out;
}

}  // namespace engine
