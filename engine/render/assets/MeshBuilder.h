#pragma once
// Appends low-poly primitives to a Mesh, each placed by a matrix (a mirroring matrix keeps the
// faces pointing out). Every vertex gets a normal, a colour and texture coordinates projected
// from its model-space position (uvScale per metre) along the face's main axis, so that a
// texture runs on across neighbouring parts.
//
// Local frames: a box or taper is centred on its origin; a cylinder's axis is local y, centred;
// a sphere is centred.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    void Box(const Matrix4x4& m, Vector3 size, const Color& color, float uvScale);
    // A box whose top face (size top.x by top.y, its centre shifted by `shift` in x and z from
    // the bottom's) differs from its bottom face (size.x by size.z); a top side of 0 makes a
    // wedge.
    void Taper(const Matrix4x4& m, Vector3 size, Vector2 top, Vector2 shift, const Color& color,
               float uvScale);
    // radiusTop is the radius at +y (a cone or frustum when it differs from radius).
    void Cylinder(const Matrix4x4& m, float radius, float radiusTop, float length, int segments, bool smooth,
                  const Color& color, float uvScale);
    // radii along x, y, z; the upper half only when hemisphere (closed by a flat bottom).
    void Sphere(const Matrix4x4& m, Vector3 radii, int segments, bool hemisphere, bool smooth,
                const Color& color, float uvScale);
    // Another mesh's triangles placed by m.
    void Append(const Mesh& other, const Matrix4x4& m);

private:
    // A convex polygon, corners counter-clockwise seen from outside (after m), one flat normal.
    void Face(const std::vector<Vector3>& corners, const Color& color, float uvScale);
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Color& color, float uvScale);

    Mesh& mesh_;
};

}  // namespace engine
