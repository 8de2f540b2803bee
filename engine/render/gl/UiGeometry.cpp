/*
 * Builds triangle lists for interface images. AppendImage chooses the path: nine quads for a
 * sliced image with borders, two triangles for a plain or straight-filled one, and a fan for a
 * partial radial fill. Corners are worked out in local units and pass through the matrix only when
 * a vertex is written. All paths append to the caller's list, so several images can share one.
 */
#include "engine/render/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::UiGeometry {
namespace {

Vector3 Apply(const Matrix4x4& m, Vector2 p) { return Vector3(m * Vector4(p.x, p.y, 0.0f, 1.0f)); }

// Texture coordinates come from each point's place in the whole rectangle r, not in the visible
// part, so a partial fill crops the picture instead of squeezing it. A side of zero length gives 0
// instead of dividing by zero.
void AppendTriangle(std::vector<SpriteVertex>& out, const Rect& r, const Matrix4x4& m, const Color& c,
                    Vector2 a, Vector2 b, Vector2 d) {
    auto uv = [&](Vector2 p) {
        return Vector2{r.width != 0 ? (p.x - r.x) / r.width : 0.0f,
                       r.height != 0 ? 1.0f - (p.y - r.y) / r.height : 0.0f};
    };
    out.push_back({Apply(m, a), uv(a), c});
    out.push_back({Apply(m, b), uv(b), c});
    out.push_back({Apply(m, d), uv(d), c});
}

void AppendSliced(std::vector<SpriteVertex>& out, const Rect& r, const ImageShape& shape, const Matrix4x4& m,
                  const Color& c) {
    // Borders that do not fit shrink together, as a small button keeps round ends.
    float left = shape.border.x, bottom = shape.border.y, right = shape.border.z, top = shape.border.w;
    const float across = left + right, up = bottom + top;
    // Both borders scale by the same factor so that together they exactly fill the side: left and
    // right of 20 in a width of 30 become 15 each. The texture coordinates below still use the
    // unshrunk borders, so the whole corner of the picture is drawn smaller, not cut.
    if (across > r.width && across > 0) {
        left *= r.width / across;
        right *= r.width / across;
    }
    if (up > r.height && up > 0) {
        bottom *= r.height / up;
        top *= r.height / up;
    }
    const Vector2 size = glm::max(shape.imageSize, Vector2{1, 1});
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {0.0f, shape.border.x / size.x, 1.0f - shape.border.z / size.x, 1.0f};
    const float vs[4] = {1.0f, 1.0f - shape.border.y / size.y, shape.border.w / size.y, 0.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips empty cells, such as the middle column once the side borders have shrunk to
            // meet, or an edge whose border is 0.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AppendQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, m,
                       c);
        }
}

}  // namespace

void AppendQuad(std::vector<SpriteVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                const Matrix4x4& m, const Color& c) {
    const SpriteVertex bl{Apply(m, min), uvMin, c};
    const SpriteVertex tl{Apply(m, {min.x, max.y}), {uvMin.x, uvMax.y}, c};
    const SpriteVertex tr{Apply(m, max), uvMax, c};
    const SpriteVertex br{Apply(m, {max.x, min.y}), {uvMax.x, uvMin.y}, c};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

void AppendImage(std::vector<SpriteVertex>& out, const Rect& r, const ImageShape& shape, const Matrix4x4& m,
                 const Color& c) {
    if (r.width == 0 || r.height == 0) return;
    // A sliced image without borders falls through to the plain path; one with borders ignores
    // fillAmount.
    if (shape.type == Image::Type::Sliced &&
        (shape.border.x + shape.border.y + shape.border.z + shape.border.w) > 0) {
        AppendSliced(out, r, shape, m, c);
        return;
    }
    const float fill = shape.type == Image::Type::Filled ? Mathf::Clamp01(shape.fillAmount) : 1.0f;
    if (fill <= 0.0f) return;
    Vector2 lo = r.min(), hi = r.max();
    if (shape.type != Image::Type::Filled || fill >= 1.0f ||
        shape.fillMethod != Image::FillMethod::Radial360) {
        if (shape.type == Image::Type::Filled && shape.fillMethod == Image::FillMethod::Horizontal) {
            // Origin 1 keeps the right edge fixed and any other value the left. With a width of
            // 200 and a fill of 0.25, origin 1 draws only the rightmost 50 units.
            if (shape.fillOrigin == 1)
                lo.x = hi.x - r.width * fill;
            else
                hi.x = lo.x + r.width * fill;
        } else if (shape.type == Image::Type::Filled && shape.fillMethod == Image::FillMethod::Vertical) {
            if (shape.fillOrigin == 1)
                lo.y = hi.y - r.height * fill;
            else
                hi.y = lo.y + r.height * fill;
        }
        AppendTriangle(out, r, m, c, lo, {lo.x, hi.y}, hi);
        AppendTriangle(out, r, m, c, lo, hi, {hi.x, lo.y});
        return;
    }
    // Radial: a fan from the centre, clockwise from the origin side (0 bottom, 1 right, 2 top,
    // 3 left), over the rectangle taken as the square [-1, 1]^2 so that corners sit at odd
    // multiples of 45 degrees. A corner inside the swept range is a vertex of its own, so each
    // triangle's outer edge lies on one side of the rectangle.
    const float startDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = startDegrees[std::clamp(shape.fillOrigin, 0, 3)];
    const float end = start - 360.0f * fill;
    std::vector<float> angles{start};
    // The first corner is 45 degrees past the start. From the top (90) with a fill of 0.5, the end
    // is -90 and the corners 45 and -45 fall between, giving the angles 90, 45, -45, -90 and so
    // three triangles.
    for (float corner = std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f; corner > end; corner -= 90.0f)
        if (corner < start) angles.push_back(corner);
    angles.push_back(end);
    const Vector2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    auto edge = [&](float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component moves the point from the unit circle to the edge of the
        // square: 45 degrees becomes (1, 1), which half then scales to the rectangle's corner.
        d /= std::max(std::fabs(d.x), std::fabs(d.y));
        return centre + d * half;
    };
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        AppendTriangle(out, r, m, c, centre, edge(angles[i]), edge(angles[i + 1]));
}

// The absolute value makes winding irrelevant, and overlapping triangles count more than once.
float Area(const std::vector<SpriteVertex>& t) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

}  // namespace engine::UiGeometry
