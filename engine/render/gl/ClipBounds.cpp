#include "engine/render/gl/ClipBounds.h"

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
