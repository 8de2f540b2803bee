#pragma once
// Turns an object about its own up axis while the pointer is held and dragged sideways.
#include "engine/core/Component.h"

namespace game {

class ObjectRotator : public engine::Component {
public:
    // Degrees per unit of "Mouse X" per second.
    float rotateSpeed = 5.0f;

    void Update() override;
};

}  // namespace game
