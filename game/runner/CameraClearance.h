#pragma once
// Hides a gate group's pictures once the runner camera is about to pass through them. The
// camera trails the car by five metres and looks along its heading, so in a bend a gate post
// the car drove past would otherwise fill a third of the screen for a few frames.
//
// Scene (on each gate group): nothing. It shrinks what each gate shows (the gates' children)
// and leaves the gates themselves, whose triggers may still touch the car, as they are.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class CameraClearance : public engine::Component {
public:
    // Metres ahead of the camera, along the group's heading, at which it hides.
    float clearance = 2.5f;

    void LateUpdate() override;
    bool Hidden() const { return !shrunk_.empty(); }

private:
    void Hide();
    void Show();

    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> shrunk_;
};

}  // namespace game
