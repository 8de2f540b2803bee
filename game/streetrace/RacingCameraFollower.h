#pragma once
// Keeps its object at TargetObj's position plus Offset, every physics step: at once, or with
// LerpFollow by the share LerpSpeed x step length of the gap.
//
// Scene: Offset, TargetObj, LerpFollow, LerpSpeed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class RacingCameraFollower : public engine::Component {
public:
    engine::Vector3 Offset{0, 0, 0};
    engine::Ref<engine::GameObject> TargetObj;
    bool LerpFollow = false;
    float LerpSpeed = 0.0f;

    void FixedUpdate() override;
};

}  // namespace game
