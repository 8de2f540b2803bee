/*
 * Keeps one GPU copy for each mesh address and refreshes it on demand. Get decides whether the
 * copy still matches the mesh, calls Upload if not, and stamps the entry with the frame; Collect
 * later reads that stamp and the life token to free what is no longer wanted. Upload also keeps
 * small meshes on the CPU for GlMeshBatch. Entries are handed out as pointers, which hold until
 * Collect erases the entry.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

// Two tokens have the same owner when neither orders before the other. This compares the owners
// themselves, so it works on expired tokens too, where locking would give null for both.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry);
}

const GlMeshCache::Entry* GlMeshCache::Get(const Mesh& mesh, std::weak_ptr<const void> life,
                                           long long frame) {
    if (mesh.empty() || mesh.positions.empty()) return nullptr;
    auto [it, added] = entries_.try_emplace(&mesh);
    Entry& e = it->second;
    // The version alone is not enough: a new mesh at a freed address may happen to have the same
    // number.
    if (added || e.version != mesh.version() || e.life.expired() || !SameOwner(e.life, life)) {
        e.version = mesh.version();
        e.life = std::move(life);
        Upload(mesh, e);
    }
    e.lastUsed = frame;
    // A mesh left without a usable triangle keeps its entry, so it is not uploaded again each
    // frame, but the caller gets null and draws nothing.
    return e.indexCount > 0 ? &e : nullptr;
}

void GlMeshCache::Collect(long long frame, long long idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.life.expired() || frame - it->second.lastUsed > idleFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    static unsigned long long uploads = 0;
    e.upload = ++uploads;
    const size_t n = mesh.positions.size();
    std::vector<Vector3> smooth;
    const std::vector<Vector3>* normals = &mesh.normals;
    // Normals that do not match the positions one for one are worked out on a copy, as the mesh
    // itself is const.
    if (mesh.normals.size() != n) {
        Mesh copy;
        copy.positions = mesh.positions;
        copy.indices = mesh.indices;
        copy.RecalculateNormals();
        smooth = std::move(copy.normals);
        normals = &smooth;
    }
    std::vector<float> data;
    data.reserve(n * kFloats);
    e.boundsMin = e.boundsMax = mesh.positions[0];
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.positions[i];
        e.boundsMin = glm::min(e.boundsMin, p);
        e.boundsMax = glm::max(e.boundsMax, p);
        const Vector3& nm = (*normals)[i];
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{0, 0};
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white;
        data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // Indices past the vertices would read outside the buffer: drop those triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a < n && b < n && c < n) indices.insert(indices.end(), {a, b, c});
    }

    // A second upload reuses the names of the first, so the vertex array stays the same for
    // whoever draws it.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    SetVertexLayout();
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(indices.size());
    // Emptied first, so that a mesh that has grown past kBatchVertices leaves no old copy behind;
    // GlMeshBatch::Add then refuses it and it is drawn on its own.
    e.vertices.clear();
    e.indices.clear();
    if (n <= kBatchVertices) {
        e.vertices = std::move(data);
        e.indices = std::move(indices);
    }
}

void GlMeshCache::SetVertexLayout() {
    const GLsizei stride = static_cast<GLsizei>(kFloats * sizeof(float));
    auto attribute = [&](GLuint slot, int size, int offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
    };
    attribute(GlProgram::kPosition, 3, 0);
    attribute(GlProgram::kNormal, 3, 3);
    attribute(GlProgram::kUv, 2, 6);
    attribute(GlProgram::kColor, 4, 8);
}

void GlMeshCache::Free(Entry& e) {
    if (!e.vao) return;
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vertexBuffer);
    glDeleteBuffers(1, &e.indexBuffer);
    e.vao = e.vertexBuffer = e.indexBuffer = 0;
}

}  // namespace engine
