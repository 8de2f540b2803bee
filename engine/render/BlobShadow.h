#pragma once
// A soft dark ellipse on the ground under an object (a car): drawn in the object's local XZ
// plane, centred on it and lifted a little to stay above the road.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class BlobShadow final : public Renderer {
public:
    // Metres across (x) and along (z), before the object's scale.
    Vector2 size{2.2f, 4.6f};
    // Darkness at the centre, 0 to 1.
    float opacity = 0.45f;
    // Metres below the object's origin where the ground is.
    float groundOffset = 0.0f;
};

}  // namespace engine
