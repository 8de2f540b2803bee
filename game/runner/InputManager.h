#pragma once
// Hands the sideways drag of the first touch to the current car every frame, as a share of
// the screen width times the sensitivity. It feeds the car whether or not the run has started
// and whether or not the finger is over the interface.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class InputManager : public engine::Component {
public:
    // One per scene: destroys its object when the scene has an earlier one.
    void Awake() override;
    void Update() override;

private:
    float m_InputSensitivity = 1.5f;
    bool m_HasInput = false;
    // Screen pixels of the first touch, this frame and the last.
    engine::Vector3 m_InputPosition{0, 0, 0};
    engine::Vector3 m_PreviousInputPosition{0, 0, 0};
};

}  // namespace game
