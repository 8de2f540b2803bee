#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (one per submesh).
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace engine
