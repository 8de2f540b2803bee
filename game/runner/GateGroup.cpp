/*
 * Drives a pair of gates, or one single gate, through three stages. Preinitialize puts the group
 * on the track and hands each gate its type and index; Initialize then has the gates read those,
 * so it has to run second, and colours the pair by raw power. EvaluateGateColors recolours by net
 * power. Close shrinks the gates and keeps their sizes in shrunk_, from which Initialize restores
 * them.
 */
#include "game/runner/GateGroup.h"

#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

void Show(const engine::Ref<Gate>& gate, bool shown) {
    if (gate) gate->gameObject().SetActive(shown);
}

void Paint(const engine::Ref<Gate>& gate, const engine::Color& c) {
    if (gate) gate->SetPowerColor(c);
}

}  // namespace

void GateGroup::Preinitialize(engine::SplinePath* sc, float positionIncrease, const LevelSettings& settings) {
    if (positioner) {
        positioner->spline = sc;
        positioner->SetDistance(positionIncrease);
        positioner->RebuildImmediate();
    }
    if (gate1) {
        gate1->type = settings.leftGateType;
        gate1->index = settings.leftGateIndex;
    }
    if (gate2) {
        gate2->type = settings.rightGateType;
        gate2->index = settings.rightGateIndex;
    }
    if (singleGate) {
        singleGate->type = settings.singleGateType;
        singleGate->index = settings.singleGateIndex;
    }
    isRewarded = settings.rewardedGate;
    // A rewarded slot uses the single gate even when the settings do not mark it single.
    const bool single = settings.rewardedGate || settings.singleGate;
    Show(gate1, !single);
    Show(gate2, !single);
    Show(singleGate, single);
    // Runs after the choice between pair and single, so a deactivated slot hides all three
    // whatever was picked.
    if (settings.deactivateGate) {
        Show(gate1, false);
        Show(gate2, false);
        Show(singleGate, false);
    }
    if (!positioner) return;
    // A rewarded gate that is not also marked single stands in the middle.
    if (settings.singleGate) positioner->motionOffset = {settings.singleGateLeft ? -1.75f : 1.75f, 0.0f};
    // With positionIncrease 100 and positionZOffset 40 the group stands at distance 140.
    positioner->SetDistance(settings.positionZOffset + positionIncrease);
    positioner->RebuildImmediate();
}

void GateGroup::Close() {
    // A second call would record sizes that are already part way through shrinking.
    if (isClosed) return;
    isClosed = true;
    for (const engine::Ref<Gate>& gate : {gate1, gate2, singleGate}) {
        if (!gate) continue;
        engine::Transform& t = gate->transform();
        // The size has to be saved before the tween starts changing it.
        shrunk_.emplace_back(gate, t.localScale);
        engine::Tween::Scale(t, 0.0f, 0.25f).SetEase(engine::Ease::InBack);
    }
}

void GateGroup::Initialize() {
    gameObject().SetActive(true);
    for (const auto& [gate, scale] : shrunk_) {
        if (!gate) continue;
        // A shrink still running would go on writing the scale and undo the restored size.
        engine::Tween::KillTarget(gate->transform());
        gate->transform().localScale = scale;
    }
    shrunk_.clear();
    if (gate1) {
        gate1->Initialize();
        gate1PowerValue = gate1->gatePower;
    }
    if (gate2) {
        gate2->Initialize();
        gate2PowerValue = gate2->gatePower;
    }
    if (singleGate) singleGate->Initialize();
    const float p1 = gate1PowerValue;
    const float p2 = gate2PowerValue;
    // Powers 12 and 8 make gate1 best and gate2 good; equal powers make both best.
    if (p1 > p2) {
        Paint(gate1, bestColor);
        Paint(gate2, goodColor);
    } else if (p1 < p2) {
        Paint(gate1, goodColor);
        Paint(gate2, bestColor);
    } else {
        Paint(gate1, bestColor);
        Paint(gate2, bestColor);
    }
    if (p1 == kNoPower) Paint(gate1, neutralColor);
    if (p2 == kNoPower) Paint(gate2, neutralColor);
    if (isRewarded && singleGate)
        singleGate->InitializeRewardedGate(rewardedGateMaterialColor, rewardedColor, rewardedHeaderTextColor);
}

void GateGroup::EvaluateGateColors() {
    // The net powers must be refreshed before they are compared below. A gate that is not set
    // counts as 0.
    for (const engine::Ref<Gate>& gate : {gate1, gate2, singleGate})
        if (gate) gate->EvaluateGatePowers();
    const float a = singleGate ? singleGate->netGatePower : 0.0f;
    const float b = gate1 ? gate1->netGatePower : 0.0f;
    const float c = gate2 ? gate2->netGatePower : 0.0f;
    if (b > c) {
        Paint(gate1, bestColor);
        Paint(gate2, goodColor);
    } else if (b < c) {
        Paint(gate1, goodColor);
        Paint(gate2, bestColor);
    } else {
        Paint(gate1, bestColor);
        Paint(gate2, bestColor);
    }
    // Overrides the ranking above: nets of -2 and -6 first give best and good, then both turn bad.
    if (b < 0.0f) Paint(gate1, badColor);
    if (c < 0.0f) Paint(gate2, badColor);
    if (a > 0.0f) Paint(singleGate, goodColor);
    if (a < 0.0f) Paint(singleGate, badColor);
}

void GateGroup::SetSplineToPositioner(engine::SplinePath* splineComputer) {
    if (positioner) positioner->spline = splineComputer;
}

// The tests run in order, so if two of the group's colours are equal the earlier name is returned.
std::string_view GateGroup::ColorName(const Gate& gate) const {
    if (!gate.background) return "";
    const engine::Color c = gate.background->color;
    if (c == bestColor) return "best";
    if (c == goodColor) return "good";
    if (c == badColor) return "bad";
    if (c == neutralColor) return "neutral";
    if (c == rewardedColor) return "rewarded";
    return "";
}

}  // namespace game
