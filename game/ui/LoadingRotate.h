#pragma once
// The loading screen's gauge: its needle sweeps once to the far end, over 2 to 5 s.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class LoadingRotate : public engine::Component {
public:
    // Local Z angle the needle ends at, degrees.
    static constexpr float kEndAngle = -214.0f;

    // The needle.
    engine::Ref<engine::Transform> ibre;

    void Start() override;
};

}  // namespace game
