/*
 * Generates triangles into a borrowed mesh. Corners go through the caller's matrix first, and
 * winding is then settled in the transformed space by testing against a point inside the solid or
 * an outward normal, so mirrored shapes need no separate path. Flat polygons pass through Face,
 * which drops degenerate ones and emits a triangle fan, while smooth surfaces write their own
 * vertices with computed normals. Append instead copies a finished mesh and decides the winding
 * from the matrix's determinant. Positions, normals, uvs and colours must grow together, because
 * one index addresses all four.
 */
#include "engine/render/assets/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Compared with cross-product lengths, which are twice an area, so it is in squared units rather
// than a distance.
constexpr float kEpsilon = 1e-7f;

Vector3 Apply(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

// The inverse transpose keeps normals perpendicular under uneven scale. It needs an invertible
// matrix, and its results are not unit length, so callers normalise.
glm::mat3 NormalMatrix(const Matrix4x4& m) { return glm::transpose(glm::inverse(glm::mat3(m))); }

// Newell's normal: robust for polygons with repeated or collinear corners; zero when flat.
Vector3 PolygonNormal(const std::vector<Vector3>& c) {
    // The result's length is twice the area, and it points to the side from which the corners run
    // counter-clockwise: the unit square (0,0), (1,0), (1,1), (0,1) in xy gives (0, 0, 2).
    Vector3 n{0, 0, 0};
    for (size_t i = 0; i < c.size(); ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % c.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

Vector3 Centroid(const std::vector<Vector3>& points) {
    Vector3 sum{0, 0, 0};
    for (const Vector3& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

}  // namespace

// Projects the texture along the normal's largest component, with ties going to x, then y.
// Opposite directions flip one coordinate: at p = (2, 1, 0) with uvScale 0.5, a +z normal gives
// (1, 0.5) and a -z normal gives (-1, 0.5).
uint32_t MeshBuilder::Vertex(const Vector3& p, const Vector3& n, const Color& color, float uvScale) {
    const Vector3 a = glm::abs(n);
    Vector2 uv;
    if (a.x >= a.y && a.x >= a.z)
        uv = {n.x > 0 ? -p.z : p.z, p.y};
    else if (a.y >= a.z)
        uv = {p.x, n.y > 0 ? p.z : -p.z};
    else
        uv = {n.z > 0 ? p.x : -p.x, p.y};
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.uvs.push_back(uv * uvScale);
    mesh_.colors.push_back(color);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Face(const std::vector<Vector3>& corners, const Color& color, float uvScale) {
    // Drop repeated corners (the collapsed edges of a wedge).
    std::vector<Vector3> c;
    // Compares with the last corner kept, so only neighbours merge; the loop after it does the
    // same across the closing edge.
    for (const Vector3& p : corners)
        if (c.empty() || glm::distance(c.back(), p) > 1e-5f) c.push_back(p);
    while (c.size() > 1 && glm::distance(c.front(), c.back()) <= 1e-5f) c.pop_back();
    // A wedge's top face ends here: its four corners merge into two. Its side faces keep three and
    // become triangles.
    if (c.size() < 3) return;
    const Vector3 raw = PolygonNormal(c);
    const float length = glm::length(raw);
    // Returning before the first Vertex call means a rejected polygon leaves nothing in the mesh.
    if (length < kEpsilon) return;
    const Vector3 n = raw / length;
    // Corners get fresh vertices for this face, so edges between faces stay hard. The later ones
    // follow consecutively, which the index arithmetic below relies on.
    const uint32_t first = Vertex(c[0], n, color, uvScale);
    for (size_t i = 1; i < c.size(); ++i) Vertex(c[i], n, color, uvScale);
    // A fan round corner 0: five corners give (0,1,2), (0,2,3), (0,3,4). This is why the polygon
    // must be convex.
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        const Vector3 cross = glm::cross(c[i] - c[0], c[i + 1] - c[0]);
        if (glm::length(cross) < kEpsilon) continue;
        mesh_.indices.push_back(first);
        mesh_.indices.push_back(first + static_cast<uint32_t>(i));
        mesh_.indices.push_back(first + static_cast<uint32_t>(i + 1));
    }
}

void MeshBuilder::Taper(const Matrix4x4& m, Vector3 size, Vector2 top, Vector2 shift, const Color& color,
                        float uvScale) {
    const Vector3 h = size * 0.5f;
    const Vector2 t = top * 0.5f;
    // Bottom corners 0-3, top corners 4-7, both going round the same way.
    const Vector3 local[8] = {{-h.x, -h.y, -h.z},
                              {h.x, -h.y, -h.z},
                              {h.x, -h.y, h.z},
                              {-h.x, -h.y, h.z},
                              {shift.x - t.x, h.y, shift.y - t.y},
                              {shift.x + t.x, h.y, shift.y - t.y},
                              {shift.x + t.x, h.y, shift.y + t.y},
                              {shift.x - t.x, h.y, shift.y + t.y}};
    std::vector<Vector3> p(8);
    for (int i = 0; i < 8; ++i) p[i] = Apply(m, local[i]);
    // The solid is convex, so the mean of its corners lies inside and can tell outward from
    // inward.
    const Vector3 inside = Centroid(p);
    // The bottom and top loops run the same way round, so one of them always has to be reversed
    // below.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        std::vector<Vector3> corners{p[f[0]], p[f[1]], p[f[2]], p[f[3]]};
        // Each face is turned to look away from the middle, which also undoes a mirror.
        const Vector3 n = PolygonNormal(corners);
        if (glm::dot(n, Centroid(corners) - inside) < 0) std::reverse(corners.begin(), corners.end());
        Face(corners, color, uvScale);
    }
}

void MeshBuilder::Box(const Matrix4x4& m, Vector3 size, const Color& color, float uvScale) {
    Taper(m, size, {size.x, size.z}, {0, 0}, color, uvScale);
}

void MeshBuilder::Cylinder(const Matrix4x4& m, float radius, float radiusTop, float length, int segments,
                           bool smooth, const Color& color, float uvScale) {
    segments = std::max(segments, 3);
    const float h = length * 0.5f;
    const glm::mat3 nm = NormalMatrix(m);
    std::vector<Vector3> bottom, top;
    std::vector<Vector3> dirs;
    for (int i = 0; i < segments; ++i) {
        // Dividing by segments, not segments - 1, leaves the end point out; the side loop closes
        // the ring with its modulo.
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        const Vector3 d{std::cos(a), 0, std::sin(a)};
        dirs.push_back(d);
        bottom.push_back(Apply(m, d * radius + Vector3{0, -h, 0}));
        top.push_back(Apply(m, d * radiusTop + Vector3{0, h, 0}));
    }
    // The middle of the axis serves as the interior point.
    const Vector3 inside = Apply(m, {0, 0, 0});
    const auto outwards = [&](std::vector<Vector3> corners) {
        const Vector3 n = PolygonNormal(corners);
        if (glm::dot(n, Centroid(corners) - inside) < 0) std::reverse(corners.begin(), corners.end());
        return corners;
    };
    if (radius > 0) Face(outwards(bottom), color, uvScale);
    if (radiusTop > 0) Face(outwards(top), color, uvScale);
    // Sides: the slope of a cone tilts its normals along the axis.
    const float slope = length > 0 ? (radius - radiusTop) / length : 0.0f;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        const std::vector<Vector3> quad = outwards({bottom[i], bottom[j], top[j], top[i]});
        if (!smooth) {
            // At a cone's tip the two top corners coincide, and Face reduces the quad to a
            // triangle.
            Face(quad, color, uvScale);
            continue;
        }
        // With radius 1, radiusTop 0 and length 2 the slope is 0.5; the normal (1, 0.5) is
        // perpendicular to the side's direction (-1, 2). Neighbouring sides compute the same
        // normal at their common edge, so shading is continuous although vertices are repeated.
        const auto normal = [&](int k) { return glm::normalize(nm * (dirs[k] + Vector3{0, slope, 0})); };
        const uint32_t b0 = Vertex(bottom[i], normal(i), color, uvScale);
        const uint32_t b1 = Vertex(bottom[j], normal(j), color, uvScale);
        const uint32_t t1 = Vertex(top[j], normal(j), color, uvScale);
        const uint32_t t0 = Vertex(top[i], normal(i), color, uvScale);
        // Wound to agree with the outward normals.
        const bool flip = glm::dot(glm::cross(bottom[j] - bottom[i], top[i] - bottom[i]), normal(i)) < 0;
        const uint32_t tri[6] = {b0, b1, t1, b0, t1, t0};
        for (int k = 0; k < 6; k += 3) {
            mesh_.indices.push_back(tri[k]);
            // Swapping the last two indices reverses a triangle's winding.
            mesh_.indices.push_back(flip ? tri[k + 2] : tri[k + 1]);
            mesh_.indices.push_back(flip ? tri[k + 1] : tri[k + 2]);
        }
    }
}

void MeshBuilder::Sphere(const Matrix4x4& m, Vector3 radii, int segments, bool hemisphere, bool smooth,
                         const Color& color, float uvScale) {
    segments = std::max(segments, 4);
    // Twelve segments give 6 rings of 30 degrees each.
    const int rings = std::max(segments / 2, 2);
    const glm::mat3 nm = NormalMatrix(m);
    // A hemisphere's centre would lie in its flat bottom, where the side test is meaningless, so
    // the reference point is raised into the dome.
    const Vector3 inside = Apply(m, {0, hemisphere ? radii.y * 0.3f : 0.0f, 0});
    // ring r goes from the top (r = 0) to the bottom (r = rings).
    const auto point = [&](int r, int s) {
        const float phi = static_cast<float>(r) / static_cast<float>(rings) * Mathf::PI;
        const float theta = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        return Vector3{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    };
    const int lastRing = hemisphere ? rings / 2 : rings;
    for (int r = 0; r < lastRing; ++r) {
        for (int s = 0; s < segments; ++s) {
            // At a pole two of these corners coincide: the first two at the top, the last two at
            // the bottom.
            const Vector3 u[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
            std::vector<Vector3> quad;
            for (const Vector3& v : u) quad.push_back(Apply(m, v * radii));
            const Vector3 n = PolygonNormal(quad);
            const bool reversed = glm::dot(n, Centroid(quad) - inside) < 0;
            if (!smooth) {
                if (reversed) std::reverse(quad.begin(), quad.end());
                Face(quad, color, uvScale);
                continue;
            }
            uint32_t idx[4];
            // An ellipsoid's normal is position / radii squared; with position = u * radii that
            // becomes u / radii, so radii must not be zero.
            for (int k = 0; k < 4; ++k)
                idx[k] = Vertex(quad[k], glm::normalize(nm * (u[k] / radii)), color, uvScale);
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; k += 3) {
                const int a = order[k], b = reversed ? order[k + 2] : order[k + 1],
                          c = reversed ? order[k + 1] : order[k + 2];
                // Skips the empty half of each quad that touches a pole.
                if (glm::length(glm::cross(quad[b] - quad[a], quad[c] - quad[a])) < kEpsilon) continue;
                mesh_.indices.push_back(idx[a]);
                mesh_.indices.push_back(idx[b]);
                mesh_.indices.push_back(idx[c]);
            }
        }
    }
    if (hemisphere) {
        // The flat bottom at the equator.
        std::vector<Vector3> cap;
        for (int s = 0; s < segments; ++s) cap.push_back(Apply(m, point(lastRing, s) * radii));
        if (glm::dot(PolygonNormal(cap), Centroid(cap) - inside) < 0) std::reverse(cap.begin(), cap.end());
        Face(cap, color, uvScale);
    }
}

void MeshBuilder::Append(const Mesh& other, const Matrix4x4& m) {
    const glm::mat3 nm = NormalMatrix(m);
    // A negative determinant means the matrix mirrors, which would turn the copied triangles
    // inside out unless their winding is swapped.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    // Must be taken before any vertex is added, since the other mesh's indices count from its own
    // first vertex.
    const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    // Missing attributes get defaults so the four arrays stay equal in length. Texture coordinates
    // are copied, not projected again from the new position.
    for (size_t i = 0; i < other.positions.size(); ++i) {
        mesh_.positions.push_back(Apply(m, other.positions[i]));
        mesh_.normals.push_back(i < other.normals.size() ? glm::normalize(nm * other.normals[i])
                                                         : Vector3{0, 1, 0});
        mesh_.uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2{0, 0});
        mesh_.colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        mesh_.indices.push_back(base + other.indices[i]);
        mesh_.indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        mesh_.indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

}  // namespace engine
