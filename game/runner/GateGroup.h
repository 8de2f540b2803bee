#pragma once
// A group of gates across the track: a pair (left and right) or one single gate, placed at a
// slot of the level. After every gate passed the whole level re-evaluates: each gate shows what
// it would add over the part of its kind fitted now, and the colours follow.
//
// Scene (gate-group template): gate1, gate2, singleGate, the seven colours, positioner.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePositioner.h"
#include "game/core/LevelSettings.h"
#include "game/core/ManagerInterfaces.h"
#include "game/runner/Gate.h"

namespace game {

class GateGroup : public engine::Component, public IGateGroup {
public:
    // A power value no gate power reaches: the gate did not exist when the group was readied.
    static constexpr float kNoPower = -999.0f;

    engine::Ref<Gate> gate1;
    engine::Ref<Gate> gate2;
    engine::Ref<Gate> singleGate;
    engine::Color bestColor = engine::Color::green;
    engine::Color goodColor = engine::Color::yellow;
    engine::Color badColor = engine::Color::red;
    engine::Color neutralColor = engine::Color::white;
    engine::Color rewardedColor = engine::Color::blue;
    engine::Color rewardedHeaderTextColor = engine::Color::white;
    engine::Color rewardedGateMaterialColor = engine::Color::yellow;

private:
    float gate1PowerValue = kNoPower;
    float gate2PowerValue = kNoPower;
    bool isRewarded = false;
    bool isClosed = false;
    // Each gate's size before Close shrank it, to stand again when the group is readied.
    std::vector<std::pair<engine::Ref<Gate>, engine::Vector3>> shrunk_;

public:
    engine::Ref<engine::SplinePositioner> positioner;

    // Places the group at positionIncrease + the slot's positionZOffset metres along sc and
    // decides which gates show.
    void Preinitialize(engine::SplinePath* sc, float positionIncrease,
                       const LevelSettings& settings) override;
    // Shows the group, readies its gates and colours the pair by raw power.
    void Initialize() override;
    // Net powers against the fitted parts, then the colours: the better of the pair best, the
    // other good, a loss bad; a single gate good for a gain, bad for a loss, unchanged at 0.
    void EvaluateGateColors() override;
    void SetSplineToPositioner(engine::SplinePath* splineComputer);

    // "best", "good", "bad", "neutral" or "rewarded": which of the group's colours the gate's
    // panel shows; "" for none of them.
    std::string_view ColorName(const Gate& gate) const;
    bool IsRewarded() const { return isRewarded; }
    // After one of its gates has been passed the group lets no other gate be passed: a choice
    // fits one part, never both of a pair.
    // The gates left standing then shrink away: the camera behind the car passes where they stand.
    void Close();
    bool IsClosed() const { return isClosed; }

public:
    // IGateGroup
    engine::Ref<GateGroup> GateGroupRef() override { return this; }
};

}  // namespace game
