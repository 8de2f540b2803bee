#include "game/runner/CameraClearance.h"

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"

namespace game {

void CameraClearance::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform& t = transform();
    // Behind the camera or about to be passed: nothing of it is worth seeing from this close.
    const bool hide =
        camera && glm::dot(t.position() - camera->transform().position(), t.forward()) < clearance;
    if (hide == Hidden()) return;
    if (hide)
        Hide();
    else
        Show();
}

void CameraClearance::Hide() {
    for (engine::Transform* gate : transform().children())
        for (engine::Transform* picture : gate->children()) {
            shrunk_.emplace_back(picture, picture->localScale);
            picture->localScale = engine::Vec3::zero;
        }
    if (shrunk_.empty()) shrunk_.emplace_back(nullptr, engine::Vec3::zero);  // hidden, nothing to shrink
}

void CameraClearance::Show() {
    for (auto& [picture, scale] : shrunk_)
        if (picture) picture->localScale = scale;
    shrunk_.clear();
}

}  // namespace game
