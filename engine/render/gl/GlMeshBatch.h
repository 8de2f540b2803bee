#pragma once
// Small opaque meshes that share a picture and lighting (bricks, gate frames, car trim), moved
// into world space on the CPU and drawn as one mesh a frame: a software rasteriser pays far more
// for a draw than for a few hundred vertices. The base colour goes into the vertex colours, so
// that meshes of different colours still share a draw. A run whose meshes, poses and colours are
// those of the frame before draws what it built then, without merging or uploading again.
#include <memory>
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
    // One mesh of a run, as the run merged it.
    struct Part {
        const GlMeshCache::Entry* mesh = nullptr;
        unsigned long long upload = 0;
        Matrix4x4 model{1.0f};
        Color base = Color::white;
        bool operator==(const Part&) const = default;
    };
    struct Run {
        Key key;
        std::vector<Part> parts;  // this frame's, in order
        std::vector<Part> built;  // those the vertices and the buffers hold
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    };

    GlMeshBatch();
    ~GlMeshBatch();
    GlMeshBatch(const GlMeshBatch&) = delete;
    GlMeshBatch& operator=(const GlMeshBatch&) = delete;

    // False when the mesh keeps no copy to merge (too large).
    bool Add(const GlMeshCache::Entry& mesh, const Matrix4x4& model, const Color& base, const Key& key);
    // The mesh's copy in world space, its base colour in the vertex colours, after the run's own.
    static void Append(Run& run, const GlMeshCache::Entry& mesh, const Matrix4x4& model, const Color& base);
    // This frame's runs, in the order of their first meshes.
    const std::vector<Run*>& runs() const { return order_; }
    // Merges and uploads the run when its parts changed, and binds it; returns its index count.
    GLsizei Bind(Run& run);
    void Clear();

private:
    // Runs live on from frame to frame with their buffers, so that a steady scene merges nothing.
    std::vector<std::unique_ptr<Run>> runs_;
    std::vector<Run*> order_;
};

}  // namespace engine
