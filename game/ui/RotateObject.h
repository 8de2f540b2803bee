#pragma once
// An interface element that spins about its Z axis and pulses its size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RotateObject : public engine::Component {
public:
    // Degrees per second.
    float rotationSpeed = 50.0f;
    // The scale swings this far either side of the kept X scale.
    float scaleAmount = 0.2f;
    // Radians of the swing per second of game time.
    float scaleSpeed = 1.0f;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 originalScale{1, 1, 1};
};

}  // namespace game
