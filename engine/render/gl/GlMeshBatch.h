#pragma once
// Small opaque meshes that share a picture and lighting (bricks, gate frames, car trim), moved
// into world space on the CPU and drawn as one mesh a frame: a software rasteriser pays far more
// for a draw than for a few hundred vertices. The base colour goes into the vertex colours, so
// that meshes of different colours still share a draw.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlMeshCache.h"

namespace engine {

class GlMeshBatch {
public:
    // What the world shader's uniforms must agree on for meshes to share a draw.
    struct Key {
        GLuint texture = 0;
        bool lit = true;
        Vector3 emission{0, 0, 0};
        bool operator==(const Key& o) const {
            return texture == o.texture && lit == o.lit && emission == o.emission;
        }
    };
    struct Run {
        Key key;
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
    };

    GlMeshBatch();
    ~GlMeshBatch();
    GlMeshBatch(const GlMeshBatch&) = delete;
    GlMeshBatch& operator=(const GlMeshBatch&) = delete;

    // False when the mesh keeps no copy to merge (too large).
    bool Add(const GlMeshCache::Entry& mesh, const Matrix4x4& model, const Color& base, const Key& key);
    // The mesh's copy in world space, its base colour in the vertex colours, after the run's own.
    static void Append(Run& run, const GlMeshCache::Entry& mesh, const Matrix4x4& model, const Color& base);
    const std::vector<Run>& runs() const { return runs_; }
    // Uploads a run into the batch's buffers and binds them; returns its index count.
    GLsizei Bind(const Run& run);
    void Clear();

private:
    std::vector<Run> runs_;
    size_t used_ = 0;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace engine
