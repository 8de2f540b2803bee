/*
 * Builds shapes as distance functions and turns them into antialiased pixels. Each primitive
 * returns a closure with bounds, and the combinators wrap the closures of other shapes, so a
 * finished shape is a tree evaluated afresh at pixel centres. ShapeCanvas::Draw walks the pixels
 * of those bounds, turns distance into coverage and blends into the canvas's one image, so later
 * draws lie on top. Finish comes last: it bleeds colour into empty texels and gives the image
 * away.
 */
#include "engine/render/assets/ShapeCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kHuge = 1e9f;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Takes the cosine and sine ready made, so a rotated shape needs no trigonometry per pixel;
// negating the sine alone turns back. With y down, (1, 0) turned by 90 degrees about the origin
// becomes (0, 1).
Vector2 Turn(Vector2 p, Vector2 pivot, float cosA, float sinA) {
    const Vector2 d = p - pivot;
    return pivot + Vector2{d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA};
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

namespace Shapes {

Shape Circle(Vector2 centre, float radius) {
    return {[=](Vector2 p) { return Length(p - centre) - radius; }, centre - Vector2{radius, radius},
            centre + Vector2{radius, radius}};
}

Shape Ellipse(Vector2 centre, Vector2 radii) {
    // Distance in the squashed space, scaled back by the smaller radius: close enough near the
    // edge, where antialiasing needs it.
    const float k = std::min(radii.x, radii.y);
    // Exact along the shorter radius, too small along the longer: with radii 4 and 2, a point 6 to
    // the right of the centre gives (1.5 - 1) * 2 = 1, though it lies 2 away. Both radii divide,
    // so neither may be zero.
    return {[=](Vector2 p) {
                const Vector2 q = (p - centre) / radii;
                return (Length(q) - 1.0f) * k;
            },
            centre - radii, centre + radii};
}

Shape RoundedRect(Vector2 min, Vector2 max, float radius) {
    const Vector2 c = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    const float r = std::min({radius, half.x, half.y});
    return {[=](Vector2 p) {
                // By symmetry one corner stands for all four, and q is measured from its circle's
                // centre. The min term keeps the distance negative deep inside. For a 10 by 6 box
                // with r = 2, the middle of the right side gives q = (2, -1), so 2 + 0 - 2 = 0.
                const Vector2 q = glm::abs(p - c) - half + Vector2{r, r};
                return Length(glm::max(q, Vector2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            min, max};
}

Shape Polygon(std::vector<Vector2> v) {
    Vector2 lo{kHuge, kHuge}, hi{-kHuge, -kHuge};
    for (const Vector2& p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {[v = std::move(v)](Vector2 p) {
                const size_t n = v.size();
                if (n < 3) return kHuge;
                float d = glm::dot(p - v[0], p - v[0]);
                float s = 1.0f;
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vector2 e = v[j] - v[i];
                    const Vector2 w = p - v[i];
                    const float len2 = glm::dot(e, e);
                    // Clamped so that the nearest point stays on the edge rather than on its
                    // extended line; a repeated vertex has length zero and counts as a point.
                    const float t = len2 > 0 ? Mathf::Clamp01(glm::dot(w, e) / len2) : 0.0f;
                    const Vector2 b = w - e * t;
                    d = std::min(d, glm::dot(b, b));
                    // Crossing number: flips the sign once per edge the point's ray crosses.
                    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            lo, hi};
}

Shape Capsule(Vector2 a, Vector2 b, float width) {
    const float r = width * 0.5f;
    return {[=](Vector2 p) {
                const Vector2 pa = p - a, ba = b - a;
                const float len2 = glm::dot(ba, ba);
                const float h = len2 > 0 ? Mathf::Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
                return Length(pa - ba * h) - r;
            },
            glm::min(a, b) - Vector2{r, r}, glm::max(a, b) + Vector2{r, r}};
}

Shape Ring(Vector2 centre, float radius, float width) {
    const float outer = radius + width * 0.5f;
    return {[=](Vector2 p) { return std::abs(Length(p - centre) - radius) - width * 0.5f; },
            centre - Vector2{outer, outer}, centre + Vector2{outer, outer}};
}

Shape Star(Vector2 centre, float outerRadius, float innerRadius, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (static_cast<float>(i) / static_cast<float>(points * 2)) * 2.0f * Mathf::PI;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        // Tips and notches alternate. Five points make ten vertices 36 degrees apart: i = 0 lands
        // at (0, -outerRadius), the top, and i = 1 on the inner radius, clockwise from it.
        v.push_back(centre + Vector2{std::sin(a) * r, -std::cos(a) * r});
    }
    return Polygon(std::move(v));
}

Shape Arc(Vector2 centre, float radius, float width, float a0, float a1) {
    const Shape ring = Ring(centre, radius, width);
    const float mid = (a0 + a1) * 0.5f * Mathf::Deg2Rad;
    const float halfSpan = (a1 - a0) * 0.5f * Mathf::Deg2Rad;
    const Vector2 e0 =
        centre + Vector2{std::cos(a0 * Mathf::Deg2Rad), std::sin(a0 * Mathf::Deg2Rad)} * radius;
    const Vector2 e1 =
        centre + Vector2{std::cos(a1 * Mathf::Deg2Rad), std::sin(a1 * Mathf::Deg2Rad)} * radius;
    const float r = width * 0.5f;
    return {[=](Vector2 p) {
                const Vector2 d = p - centre;
                // Angles are taken from the arc's middle and wrapped to -PI..PI, so an arc may
                // cross the seam of atan2. From 170 to 190 degrees the middle is 180 and the half
                // span 10; a point at -175 gives -355, wraps to 5 and is inside.
                float a = std::atan2(d.y, d.x) - mid;
                while (a > Mathf::PI) a -= 2 * Mathf::PI;
                while (a < -Mathf::PI) a += 2 * Mathf::PI;
                if (std::abs(a) <= halfSpan) return ring(p);
                // Outside the span: the distance to the nearer flat end.
                return std::min(Length(p - e0), Length(p - e1)) - r;
            },
            ring.min, ring.max};
}

Shape Union(Shape a, Shape b) {
    const Vector2 lo = glm::min(a.min, b.min), hi = glm::max(a.max, b.max);
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); }, lo, hi};
}

Shape Union(std::vector<Shape> shapes) {
    Vector2 lo{kHuge, kHuge}, hi{-kHuge, -kHuge};
    for (const Shape& s : shapes) {
        lo = glm::min(lo, s.min);
        hi = glm::max(hi, s.max);
    }
    return {[shapes = std::move(shapes)](Vector2 p) {
                float d = kHuge;
                for (const Shape& s : shapes) d = std::min(d, s(p));
                return d;
            },
            lo, hi};
}

Shape Subtract(Shape from, Shape cut) {
    const Vector2 lo = from.min, hi = from.max;
    // Negating a distance swaps inside and outside, so max keeps what is in the first shape but
    // not in the cut. Cutting can't enlarge the first shape, so its bounds still hold.
    return {[a = std::move(from), b = std::move(cut)](Vector2 p) { return std::max(a(p), -b(p)); }, lo, hi};
}

Shape Intersect(Shape a, Shape b) {
    const Vector2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); }, lo, hi};
}

Shape Grow(Shape s, float amount) {
    // Only growth widens the bounds; a shrunken shape keeps its old ones, which still hold it.
    const Vector2 g{std::max(amount, 0.0f), std::max(amount, 0.0f)};
    const Vector2 lo = s.min - g, hi = s.max + g;
    return {[s = std::move(s), amount](Vector2 p) { return s(p) - amount; }, lo, hi};
}

Shape Rotate(Shape s, Vector2 pivot, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float c = std::cos(a), sn = std::sin(a);
    Vector2 lo{kHuge, kHuge}, hi{-kHuge, -kHuge};
    // All four corners are needed, as any of them may become an extreme after the turn. The result
    // holds the turned box, so it can be larger than the shape needs.
    for (Vector2 corner : {s.min, s.max, Vector2{s.min.x, s.max.y}, Vector2{s.max.x, s.min.y}}) {
        const Vector2 q = Turn(corner, pivot, c, sn);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The shape is asked at the point turned back.
    return {[s = std::move(s), pivot, c, sn](Vector2 p) { return s(Turn(p, pivot, c, -sn)); }, lo, hi};
}

Shape Translate(Shape s, Vector2 offset) {
    const Vector2 lo = s.min + offset, hi = s.max + offset;
    return {[s = std::move(s), offset](Vector2 p) { return s(p - offset); }, lo, hi};
}

}  // namespace Shapes

// The scale comes from the width alone and serves both axes: 64 pixels for 32 units gives 2, and a
// height of 32 pixels then shows 16 units.
ShapeCanvas::ShapeCanvas(int width, int height, float designSize)
    : image_(width, height), designSize_(designSize), scale_(static_cast<float>(width) / designSize) {}

void ShapeCanvas::Draw(const Shape& shape, const Color& color) {
    Draw(shape, [&](Vector2) { return color; });
}

void ShapeCanvas::Draw(const Shape& shape, const std::function<Color(Vector2)>& color) {
    // One more pixel at each side, as smoothing reaches half a pixel past the edge, then clipped
    // to the image; x1 and y1 are exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x * scale_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y * scale_)) - 1);
    const int x1 = std::min(image_.width, static_cast<int>(std::ceil(shape.max.x * scale_)) + 1);
    const int y1 = std::min(image_.height, static_cast<int>(std::ceil(shape.max.y * scale_)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
            // A ramp one pixel wide, centred on the edge: at scale 2, a pixel centre on the edge
            // gets 0.5, one 0.1 units outside gets 0.3 and one 0.25 units inside gets 1.
            const float coverage = Mathf::Clamp01(0.5f - shape(p) * scale_);
            if (coverage <= 0.0f) continue;
            const Color c = color(p);
            const float srcA = Mathf::Clamp01(c.a) * coverage;
            uint8_t* px = image_.At(x, y);
            const float dstA = static_cast<float>(px[3]) / 255.0f;
            // Straight alpha is weighted in and divided out again. Half-transparent white over
            // opaque black gives outA = 0.5 + 1 * 0.5 = 1 and colour 0.5; over an empty pixel the
            // source colour comes through unchanged.
            const float outA = srcA + dstA * (1.0f - srcA);
            if (outA <= 0.0f) continue;
            const float src[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                const float dst = static_cast<float>(px[k]) / 255.0f;
                px[k] = ToByte((src[k] * srcA + dst * dstA * (1.0f - srcA)) / outA);
            }
            px[3] = ToByte(outA);
        }
    }
}

void ShapeCanvas::Fill(const std::function<Color(Vector2)>& color) {
    for (int y = 0; y < image_.height; ++y) {
        for (int x = 0; x < image_.width; ++x) {
            const Color c =
                color({(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_});
            uint8_t* px = image_.At(x, y);
            px[0] = ToByte(c.r);
            px[1] = ToByte(c.g);
            px[2] = ToByte(c.b);
            px[3] = ToByte(c.a);
        }
    }
}

Bitmap ShapeCanvas::Finish() {
    BleedEdges(image_);
    // The pixels move out, so the canvas is not to be drawn on or finished again.
    return std::move(image_);
}

void BleedEdges(Bitmap& image) {
    // Each pass gives the still-empty texels next to coloured ones the average of those
    // neighbours' colours, alpha left at 0. A few passes cover what filtering can reach.
    const int w = image.width, h = image.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = image.pixels[i * 4 + 3] > 0;
    for (int pass = 0; pass < 4; ++pass) {
        // New texels are noted in next, not in known, so a pass reads none of its own results and
        // colour spreads one texel, diagonals included, whatever the scan order.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                            !known[static_cast<size_t>(ny) * w + nx])
                            continue;
                        const uint8_t* q = image.At(nx, ny);
                        for (int k = 0; k < 3; ++k) sum[k] += q[k];
                        ++n;
                    }
                }
                if (n == 0) continue;
                uint8_t* px = image.At(x, y);
                for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(sum[k] / n);
                next[static_cast<size_t>(y) * w + x] = 1;
            }
        }
        known.swap(next);
    }
}

// The colours are captured by value, so the function may outlive the arguments. y0 and y1 must
// differ, as their difference divides; from 10 to 30, a point at 15 is a quarter of the way to
// bottom.
std::function<Color(Vector2)> VerticalGradient(float y0, const Color& top, float y1, const Color& bottom) {
    return [=](Vector2 p) { return Color::Lerp(top, bottom, (p.y - y0) / (y1 - y0)); };
}

}  // namespace engine
