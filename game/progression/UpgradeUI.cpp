/*
 * Shows and hides the upgrade buttons as one canvas group, and links each upgrade to both its main
 * screen view and its offer view. Input is switched at once while the alpha may follow in a fade,
 * so a panel that is fading out no longer takes clicks. UpdateViews has an effect only on views
 * that were linked before, since an unlinked view returns early.
 */
#include "game/progression/UpgradeUI.h"

#include "engine/core/ReferenceList.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "game/progression/UpgradeView.h"

namespace game {
namespace {

// An unset view is skipped, which lets a scene go without the offer's views.
void Link(const engine::Ref<UpgradeView>& view, Upgrade& upgrade) {
    if (view) view->Initialize(upgrade);
}

}  // namespace

void UpgradeUI::FadeInUpgradeCanvas() {
    // The negative alpha leaves the current value in place for Fade to change.
    SetState(true, -1.0f);
    Fade(1.0f);
}

void UpgradeUI::FadeOutUpgradeCanvas() {
    SetState(false, -1.0f);
    Fade(0.0f);
}

void UpgradeUI::EnableUpgradePanel() { SetState(true, 1.0f); }

void UpgradeUI::DisableUpgradePanel() { SetState(false, 0.0f); }

void UpgradeUI::UpdateViews() {
    // The list holds pointers to the members, so no Ref is copied.
    for (const engine::Ref<UpgradeView>* view :
         {&moneyUpgradeView, &topSpeedView, &handlingView, &accelerationView, &offerMoneyView,
          &offerTopSpeedView, &offerHandlingView, &offerAccelerationView})
        if (*view) (*view)->Refresh();
}

void UpgradeUI::InitializeMoneyView(Upgrade& upgrade) {
    Link(moneyUpgradeView, upgrade);
    Link(offerMoneyView, upgrade);
}
void UpgradeUI::InitializeTopSpeedView(Upgrade& upgrade) {
    Link(topSpeedView, upgrade);
    Link(offerTopSpeedView, upgrade);
}
void UpgradeUI::InitializeHandlingView(Upgrade& upgrade) {
    Link(handlingView, upgrade);
    Link(offerHandlingView, upgrade);
}
void UpgradeUI::InitializeAccelerationView(Upgrade& upgrade) {
    Link(accelerationView, upgrade);
    Link(offerAccelerationView, upgrade);
}

// alpha < 0 leaves the alpha to a fade.
void UpgradeUI::SetState(bool shown, float alpha) {
    upgradeCanvasGroup->interactable = shown;
    upgradeCanvasGroup->blocksRaycasts = shown;
    if (alpha >= 0.0f) upgradeCanvasGroup->alpha = alpha;
}

void UpgradeUI::Fade(float alpha) { engine::ModelTween::Fade(*upgradeCanvasGroup, alpha, kFadeSeconds); }

void UpgradeUI::DescribeReferences(engine::ReferenceList& refs) const {
    // The offer's four views are left out: Link and UpdateViews both accept them unset.
    refs.Required("upgradeCanvasGroup", upgradeCanvasGroup);
    refs.Required("moneyUpgradeView", moneyUpgradeView);
    refs.Required("topSpeedView", topSpeedView);
    refs.Required("handlingView", handlingView);
    refs.Required("accelerationView", accelerationView);
}

}  // namespace game
