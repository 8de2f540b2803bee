#pragma once
// A group of gates across the track. The layout and the gates themselves come with the level
// layout; the level already calls Initialize on every group it holds.
#include "engine/core/Component.h"

namespace game {

class GateGroup : public engine::Component {
public:
    void Initialize();
};

}  // namespace game
