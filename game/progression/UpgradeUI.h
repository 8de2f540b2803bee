#pragma once
// The canvas group of the four upgrade buttons and their views.
//
// Scene: upgradeCanvasGroup, moneyUpgradeView, topSpeedView, handlingView, accelerationView.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class Upgrade;
class UpgradeView;

class UpgradeUI : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> upgradeCanvasGroup;
    engine::Ref<UpgradeView> moneyUpgradeView;
    engine::Ref<UpgradeView> topSpeedView;
    engine::Ref<UpgradeView> handlingView;
    engine::Ref<UpgradeView> accelerationView;

    static constexpr float kFadeSeconds = 0.3f;

    // Interactable and blocking at once, then alpha to 1 over 0.3 s.
    void FadeInUpgradeCanvas();
    // Neither at once, then alpha to 0 over 0.3 s.
    void FadeOutUpgradeCanvas();
    void EnableUpgradePanel();
    void DisableUpgradePanel();
    // The money view only: the car views follow their own upgrades.
    void UpdateViews();

    void InitializeMoneyView(Upgrade& upgrade);
    void InitializeTopSpeedView(Upgrade& upgrade);
    void InitializeHandlingView(Upgrade& upgrade);
    void InitializeAccelerationView(Upgrade& upgrade);

private:
    void SetState(bool shown, float alpha);
    void Fade(float alpha);

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
