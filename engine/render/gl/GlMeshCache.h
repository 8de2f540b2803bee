#pragma once
// GPU copies of meshes, uploaded when first drawn and again when the mesh changes (its version)
// or is replaced by another at the same address (its life token). Copies of meshes that are
// gone, or were not drawn for a while, are freed by Collect.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/Gl.h"

namespace engine {

class Mesh;

class GlMeshCache {
public:
    struct Entry {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        // Local-space bounds of the positions.
        Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
        // A copy of the uploaded vertices (position, normal, uv, colour) and indices, kept for
        // meshes of at most kBatchVertices vertices, which GlMeshBatch merges into one draw.
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        unsigned long long version = 0;
        // Different for every upload by any cache, so that a merged copy knows it is stale.
        unsigned long long upload = 0;
        std::weak_ptr<const void> life;
        long long lastUsed = 0;
    };

    // Floats a vertex: position, normal, uv, colour.
    static constexpr size_t kFloats = 3 + 3 + 2 + 4;
    static constexpr size_t kBatchVertices = 1200;

    // The vertex attributes of that layout, for the bound vertex array and array buffer.
    static void SetVertexLayout();

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's GPU copy; null for an empty mesh. life expires with the mesh's owner.
    const Entry* Get(const Mesh& mesh, std::weak_ptr<const void> life, long long frame);
    // Frees copies whose mesh is gone or that were not used for `idleFrames` frames.
    void Collect(long long frame, long long idleFrames = 600);
    size_t size() const { return entries_.size(); }

private:
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
