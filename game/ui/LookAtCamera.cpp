/*
 * Aims the object each frame at the camera's position mirrored through its own; without a main
 * camera the rotation stays.
 */
#include "game/ui/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void LookAtCamera::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 own = transform().position();
    // Along one axis, an object at 5 and a camera at 2 give a target at 8.
    transform().LookAt(2.0f * own - camera->transform().position());
}

}  // namespace game
