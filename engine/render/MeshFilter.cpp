/*
 * Copies a shared mesh the first time it is asked for to edit, with owned_ remembering that later
 * calls may return the same one.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

Mesh& MeshFilter::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
        owned_ = true;
    } else if (!owned_) {
        sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        owned_ = true;
    }
    return *sharedMesh;
}

// Takes the mesh as the filter's own without copying, so mesh() then edits this very object.
void MeshFilter::SetMesh(std::shared_ptr<Mesh> own) {
    sharedMesh = std::move(own);
    owned_ = true;
}

}  // namespace engine
