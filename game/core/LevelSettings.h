#pragma once
// One gate-group slot of a level record.
#include "game/core/TuneType.h"

namespace game {

struct LevelSettings {
    // The group shows its single gate instead of the pair.
    bool singleGate = false;
    // The group shows no gate at all.
    bool deactivateGate = false;
    // The single gate stands at -1.75 m (true) or +1.75 m (false).
    bool singleGateLeft = false;
    // The single gate is a rewarded (advert) gate.
    bool rewardedGate = false;
    TuneType singleGateType = TuneType::Exhaust;
    int singleGateIndex = 0;
    TuneType leftGateType = TuneType::Exhaust;
    int leftGateIndex = 0;
    TuneType rightGateType = TuneType::Exhaust;
    int rightGateIndex = 0;
    // Metres added to the slot's computed distance.
    float positionZOffset = 0.0f;
    // Not used by the layout.
    float positionOnSpline = 0.0f;
};

}  // namespace game
