#pragma once
// One fitted part that a brick wall can knock off: exhausts, spoilers and engines only.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/TuneType.h"

namespace game {

struct CarPart {
    TuneType type = TuneType::Exhaust;
    // The model shown for it; null when the car had no model for the entry.
    engine::Ref<engine::GameObject> partObject;
    // The entry's power when it was fitted (the remote adjustment included).
    float powerIncrease = 0.0f;
};

}  // namespace game
