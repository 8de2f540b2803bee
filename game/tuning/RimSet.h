#pragma once
// The four rim transforms of a wheel set, kept together for the scene; no behaviour.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class RimSet : public engine::Component {
public:
    engine::Ref<engine::Transform> frontLeftRim;
    engine::Ref<engine::Transform> frontRightRim;
    engine::Ref<engine::Transform> rearLeftRim;
    engine::Ref<engine::Transform> rearRightRim;
};

}  // namespace game
