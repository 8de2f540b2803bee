#pragma once
// The canvas group of the four upgrade buttons and their views.
//
// Scene: upgradeCanvasGroup, moneyUpgradeView, topSpeedView, handlingView, accelerationView;
// optional: the upgrade offer's views (offerMoneyView, offerTopSpeedView, offerHandlingView,
// offerAccelerationView), linked to the same upgrades as the main screen's.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ManagerInterfaces.h"

namespace game {

class Upgrade;
class UpgradeView;

class UpgradeUI : public engine::Component, public IUpgradeUI {
public:
    engine::Ref<engine::CanvasGroup> upgradeCanvasGroup;
    engine::Ref<UpgradeView> moneyUpgradeView;
    engine::Ref<UpgradeView> topSpeedView;
    engine::Ref<UpgradeView> handlingView;
    engine::Ref<UpgradeView> accelerationView;
    engine::Ref<UpgradeView> offerMoneyView;
    engine::Ref<UpgradeView> offerTopSpeedView;
    engine::Ref<UpgradeView> offerHandlingView;
    engine::Ref<UpgradeView> offerAccelerationView;

    static constexpr float kFadeSeconds = 0.3f;

    // Interactable and blocking at once, then alpha to 1 over 0.3 s.
    void FadeInUpgradeCanvas() override;
    // Neither at once, then alpha to 0 over 0.3 s.
    void FadeOutUpgradeCanvas() override;
    void EnableUpgradePanel();
    void DisableUpgradePanel();
    // Every view: a purchase or an award changes what each of them can afford.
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
