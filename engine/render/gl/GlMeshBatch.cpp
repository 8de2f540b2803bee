/*
 * Gathers small meshes that agree on texture, lighting and emission into runs, and merges each run
 * on the CPU into one vertex and index buffer in world space. A frame goes Add for each mesh, then
 * Bind and a draw for each run, then Clear. Clear empties only the draw order: the runs keep their
 * buffers, and Bind compares a run's parts with those it last built to tell whether the buffers
 * still hold.
 */
#include "engine/render/gl/GlMeshBatch.h"

#include <algorithm>

namespace engine {

GlMeshBatch::GlMeshBatch() = default;

GlMeshBatch::~GlMeshBatch() {
    for (const auto& run : runs_) {
        if (!run->vao) continue;
        glDeleteVertexArrays(1, &run->vao);
        glDeleteBuffers(1, &run->vertexBuffer);
        glDeleteBuffers(1, &run->indexBuffer);
    }
}

bool GlMeshBatch::Add(const GlMeshCache::Entry& mesh, const Matrix4x4& model, const Color& base,
                      const Key& key) {
    if (mesh.vertices.empty()) return false;
    auto it = std::find_if(runs_.begin(), runs_.end(), [&](const auto& r) { return r->key == key; });
    if (it == runs_.end()) {
        runs_.push_back(std::make_unique<Run>());
        runs_.back()->key = key;
        it = std::prev(runs_.end());
    }
    Run& run = **it;
    // A run missing from order_ has its first mesh since Clear, so the parts left from the last
    // round are dropped here. Without this they would pile up and be drawn again.
    if (std::find(order_.begin(), order_.end(), &run) == order_.end()) {
        order_.push_back(&run);
        run.parts.clear();
    }
    run.parts.push_back({&mesh, mesh.upload, model, base});
    return true;
}

void GlMeshBatch::Append(Run& run, const GlMeshCache::Entry& mesh, const Matrix4x4& model,
                         const Color& base) {
    constexpr size_t kFloats = GlMeshCache::kFloats;
    const uint32_t first = static_cast<uint32_t>(run.vertices.size() / kFloats);
    // The inverse transpose keeps normals square to a surface under uneven scale: a scale of (2,
    // 1, 1) multiplies a normal's x by 0.5. The length is not restored here.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const float* v = mesh.vertices.data();
    for (size_t i = 0; i + kFloats <= mesh.vertices.size(); i += kFloats) {
        const Vector4 p = model * Vector4(v[i], v[i + 1], v[i + 2], 1.0f);
        const Vector3 n = normalMatrix * Vector3(v[i + 3], v[i + 4], v[i + 5]);
        run.vertices.insert(run.vertices.end(),
                            {p.x, p.y, p.z, n.x, n.y, n.z, v[i + 6], v[i + 7], v[i + 8] * base.r,
                             v[i + 9] * base.g, v[i + 10] * base.b, v[i + 11] * base.a});
    }
    // A mirrored model turns its triangles over: their order is turned back, so that the merged
    // run keeps each front face in front.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    // Indices are shifted by the vertices already in the run: after 4 vertices the triangle 0, 1,
    // 2 becomes 4, 5, 6, or 4, 6, 5 when mirrored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        run.indices.insert(run.indices.end(),
                           {first + a, first + (mirrored ? c : b), first + (mirrored ? b : c)});
    }
}

GLsizei GlMeshBatch::Bind(Run& run) {
    if (!run.vao) {
        glGenVertexArrays(1, &run.vao);
        glGenBuffers(1, &run.vertexBuffer);
        glGenBuffers(1, &run.indexBuffer);
        glBindVertexArray(run.vao);
        glBindBuffer(GL_ARRAY_BUFFER, run.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, run.indexBuffer);
        GlMeshCache::SetVertexLayout();
    }
    glBindVertexArray(run.vao);
    if (run.parts != run.built) {
        run.vertices.clear();
        run.indices.clear();
        for (const Part& p : run.parts) Append(run, *p.mesh, p.model, p.base);
        run.built = run.parts;
        // The index buffer's binding belongs to the vertex array bound above, the array buffer's
        // does not, so only the latter is bound again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, run.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.vertices.size() * sizeof(float)),
                     run.vertices.data(), GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.indices.size() * sizeof(uint32_t)),
                     run.indices.data(), GL_DYNAMIC_DRAW);
    }
    return static_cast<GLsizei>(run.indices.size());
}

void GlMeshBatch::Clear() { order_.clear(); }

}  // namespace engine
