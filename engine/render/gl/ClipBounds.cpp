#include "engine/render/gl/ClipBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ClipBounds {

bool Outside(const Matrix4x4& toClip, const Vector3& min, const Vector3& max) {
    // One bit a side of the view volume (-x, +x, -y, +y, near, far); a side that every corner
    // lies beyond stays set.
    unsigned beyondAll = 0x3f;
    for (int i = 0; i < 8 && beyondAll; ++i) {
        const Vector4 c =
            toClip * Vector4{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z, 1.0f};
        unsigned beyond = 0;
        if (c.x < -c.w) beyond |= 1;
        if (c.x > c.w) beyond |= 2;
        if (c.y < -c.w) beyond |= 4;
        if (c.y > c.w) beyond |= 8;
        if (c.z < -c.w) beyond |= 16;
        if (c.z > c.w) beyond |= 32;
        beyondAll &= beyond;
    }
    return beyondAll != 0;
}

}  // namespace engine::ClipBounds

namespace engine::ClipBounds {
namespace {

float Smoothstep(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float Apart(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

bool LostInFog(const FogView& view, const Matrix4x4& model, const Vector3& min, const Vector3& max) {
    if (!(view.whole > 0.0f)) return false;
    Vector3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (int i = 0; i < 8; ++i) {
        const Vector3 c{
            model * Vector4{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z, 1.0f}};
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const float nearest = glm::distance(view.eye, glm::clamp(view.eye, lo, hi));
    // The fog's distance is taken per pixel in floats: a thousandth to spare.
    if (nearest < view.whole * 1.001f + 0.01f) return false;
    // Every point of the box is at least `nearest` away, so the sine of its height above the
    // horizon is at most its top's rise over that distance (and likewise below).
    const float up = std::max(hi.y - view.eye.y, 0.0f) / nearest;
    const float down = std::max(view.eye.y - lo.y, 0.0f) / nearest;
    const float differs = std::max(Apart(view.top, view.horizon) * Smoothstep(up / view.rise),
                                   Apart(view.bottom, view.horizon) * Smoothstep(down / view.fall));
    return differs < 0.5f / 255.0f;
}

}  // namespace engine::ClipBounds
