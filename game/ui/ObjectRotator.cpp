/*
 * Adds a yaw step on each frame that button 0 is held: an axis value of 2 over 0.02 s at speed 5
 * turns 0.2 degrees.
 */
#include "game/ui/ObjectRotator.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

void ObjectRotator::Update() {
    if (!engine::Input::GetMouseButton(0)) return;
    const float degrees = engine::Input::GetAxis("Mouse X") * engine::Time::deltaTime * rotateSpeed;
    transform().Rotate({0.0f, degrees, 0.0f});
}

}  // namespace game
