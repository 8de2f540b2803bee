#pragma once
// Cuts a mesh into blocks along its z axis. A backdrop merged into one mesh a material (a city
// along the whole track) is drawn whole whenever any of it is in view; cut into blocks, the
// renderer leaves out each block that the camera cannot see.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Blocks of `length` metres from the mesh's lowest z on. A shape (a run of triangles whose bounds
// touch, as MeshBuilder appends the faces of a box or the trunk and crown of a tree) goes whole
// into the block of its extent's centre, so that a block holds closed shapes and every triangle
// lands in one block, in its order. A block keeps only the vertices its triangles use and is named
// "<name>_<k>"; empty blocks are left out. A length of 0 or less, or a mesh that fits one block,
// gives one block holding the mesh.
std::vector<std::shared_ptr<Mesh>> SplitAlongZ(const Mesh& mesh, float length);

}  // namespace engine
