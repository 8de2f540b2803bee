#pragma once
// The mesh an object's MeshRenderer draws. Meshes are shared assets until mesh() is asked for:
// the filter then gets its own copy, made once, to change freely.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own copy of its mesh (an empty one when it had none).
    Mesh& mesh();
    void SetMesh(std::shared_ptr<Mesh> own);

private:
    bool owned_ = false;
};

}  // namespace engine
