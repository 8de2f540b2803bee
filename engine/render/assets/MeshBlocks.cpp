#include "engine/render/assets/MeshBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct Shapes {
    std::vector<uint32_t> parent;
    uint32_t Find(uint32_t v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    }
    void Join(uint32_t a, uint32_t b) { parent[Find(a)] = Find(b); }
};

// The bits of a position: corners at the same place, however many vertices they have.
struct PlaceHash {
    size_t operator()(const Vector3& p) const {
        // -0 and 0 are the same place: adding 0 makes both 0.
        const Vector3 q = p + Vector3{0.0f, 0.0f, 0.0f};
        uint32_t b[3];
        std::memcpy(b, &q, sizeof(b));
        return (static_cast<size_t>(b[0]) * 73856093u) ^ (static_cast<size_t>(b[1]) * 19349663u) ^
               (static_cast<size_t>(b[2]) * 83492791u);
    }
};

}  // namespace

std::vector<std::shared_ptr<Mesh>> SplitAlongZ(const Mesh& mesh, float length) {
    const size_t n = mesh.positions.size();
    float from = std::numeric_limits<float>::max(), to = std::numeric_limits<float>::lowest();
    for (const Vector3& p : mesh.positions) {
        from = std::min(from, p.z);
        to = std::max(to, p.z);
    }
    size_t blocks = 1;
    if (length > 0.0f && n > 0 && to - from > length)
        blocks = static_cast<size_t>(std::floor((to - from) / length)) + 1;

    // Each vertex's shape: joined with every vertex at the same place and every corner of its
    // triangles.
    Shapes shapes;
    shapes.parent.resize(n);
    std::iota(shapes.parent.begin(), shapes.parent.end(), 0u);
    auto valid = [&](size_t i) {
        return mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n;
    };
    if (blocks > 1) {
        std::unordered_map<Vector3, uint32_t, PlaceHash> first;
        for (uint32_t v = 0; v < n; ++v)
            if (auto [it, added] = first.emplace(mesh.positions[v], v); !added) shapes.Join(v, it->second);
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            if (!valid(i)) continue;
            shapes.Join(mesh.indices[i], mesh.indices[i + 1]);
            shapes.Join(mesh.indices[i], mesh.indices[i + 2]);
        }
    }
    // The block of each shape, by the centre of its extent along z.
    std::vector<float> low(n, std::numeric_limits<float>::max()),
        high(n, std::numeric_limits<float>::lowest());
    for (uint32_t v = 0; v < n; ++v) {
        const uint32_t s = shapes.Find(v);
        low[s] = std::min(low[s], mesh.positions[v].z);
        high[s] = std::max(high[s], mesh.positions[v].z);
    }
    auto blockOf = [&](uint32_t v) -> size_t {
        if (blocks == 1) return 0;
        const uint32_t s = shapes.Find(v);
        const float centre = (low[s] + high[s]) * 0.5f;
        return std::min(static_cast<size_t>(std::max(centre - from, 0.0f) / length), blocks - 1);
    };

    std::vector<std::shared_ptr<Mesh>> out(blocks);
    // Per block: the new index of each vertex it took (or none yet).
    std::vector<std::vector<uint32_t>> remap(blocks);
    constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (!valid(i)) continue;
        const size_t k = blockOf(mesh.indices[i]);
        if (!out[k]) {
            out[k] = std::make_shared<Mesh>();
            out[k]->name = blocks == 1 ? mesh.name : mesh.name + "_" + std::to_string(k);
            remap[k].assign(n, kNone);
        }
        Mesh& block = *out[k];
        for (size_t c = i; c < i + 3; ++c) {
            const uint32_t v = mesh.indices[c];
            uint32_t& slot = remap[k][v];
            if (slot == kNone) {
                slot = static_cast<uint32_t>(block.positions.size());
                block.positions.push_back(mesh.positions[v]);
                if (mesh.normals.size() == n) block.normals.push_back(mesh.normals[v]);
                if (mesh.uvs.size() == n) block.uvs.push_back(mesh.uvs[v]);
                if (mesh.colors.size() == n) block.colors.push_back(mesh.colors[v]);
            }
            block.indices.push_back(slot);
        }
    }
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    return out;
}

}  // namespace engine
