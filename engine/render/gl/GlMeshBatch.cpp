#include "engine/render/gl/GlMeshBatch.h"

namespace engine {

GlMeshBatch::GlMeshBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    GlMeshCache::SetVertexLayout();
    glBindVertexArray(0);
}

GlMeshBatch::~GlMeshBatch() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

bool GlMeshBatch::Add(const GlMeshCache::Entry& mesh, const Matrix4x4& model, const Color& base,
                      const Key& key) {
    if (mesh.vertices.empty()) return false;
    Run* run = nullptr;
    for (size_t i = 0; i < used_ && !run; ++i)
        if (runs_[i].key == key) run = &runs_[i];
    if (!run) {
        // Runs keep their buffers from frame to frame, so a steady scene allocates nothing.
        if (used_ == runs_.size()) runs_.emplace_back();
        run = &runs_[used_++];
        run->key = key;
        run->vertices.clear();
        run->indices.clear();
    }
    Append(*run, mesh, model, base);
    return true;
}

void GlMeshBatch::Append(Run& run, const GlMeshCache::Entry& mesh, const Matrix4x4& model,
                         const Color& base) {
    constexpr size_t kFloats = GlMeshCache::kFloats;
    const uint32_t first = static_cast<uint32_t>(run.vertices.size() / kFloats);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const float* v = mesh.vertices.data();
    for (size_t i = 0; i + kFloats <= mesh.vertices.size(); i += kFloats) {
        const Vector4 p = model * Vector4(v[i], v[i + 1], v[i + 2], 1.0f);
        const Vector3 n = normalMatrix * Vector3(v[i + 3], v[i + 4], v[i + 5]);
        run.vertices.insert(run.vertices.end(),
                            {p.x, p.y, p.z, n.x, n.y, n.z, v[i + 6], v[i + 7], v[i + 8] * base.r,
                             v[i + 9] * base.g, v[i + 10] * base.b, v[i + 11] * base.a});
    }
    for (uint32_t index : mesh.indices) run.indices.push_back(first + index);
}

GLsizei GlMeshBatch::Bind(const Run& run) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.vertices.size() * sizeof(float)),
                 run.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.indices.size() * sizeof(uint32_t)),
                 run.indices.data(), GL_STREAM_DRAW);
    return static_cast<GLsizei>(run.indices.size());
}

void GlMeshBatch::Clear() { used_ = 0; }

}  // namespace engine
