#pragma once
// The vertex data a mesh along a path produces: an engine Mesh, so that a MeshRenderer on the
// same object draws it as it draws any other mesh.
#include "engine/render/Mesh.h"

namespace engine {

using MeshData = Mesh;

}  // namespace engine
