/*
 * Turns the object about Z each frame and overwrites its scale with a sine pulse around the X
 * scale that Start captured.
 */
#include "game/ui/RotateObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateObject::Start() {
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
    originalScale = transform().localScale;
}

void RotateObject::Update() {
    if (!gameObject().activeInHierarchy()) return;
    transform().Rotate({0.0f, 0.0f, rotationSpeed * engine::Time::deltaTime});
    // Y follows the kept X too, so a stretched element pulses round.
    const float s = originalScale.x +
                    scaleAmount * static_cast<float>(engine::Mathf::Sin(scaleSpeed * engine::Time::time));
    // With a kept X of 1 and scaleAmount 0.2, X and Y run between 0.8 and 1.2.
    transform().localScale = {s, s, 1.0f};
}

}  // namespace game
