/*
 * Keeps one upgrade button in step with the balance and carries out its click. Initialize links an
 * upgrade and starts a repeating check, and ControlButtonState picks one of three states: payable,
 * free through an advert, or greyed out. The click handler follows the rewardedButton flag left by
 * that check, and either shows an advert or calls OnUpgrade, whose manager hook then redraws the
 * views.
 */
#include "game/progression/UpgradeView.h"

#include "engine/core/ReferenceList.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/Upgrade.h"
#include "game/progression/UpgradeManager.h"
#include "game/sdk/ZephlinSDKManager.h"

namespace game {

using ZephlinSDK::ZephlinSDKManager;

void UpgradeView::Initialize(Upgrade& upgrade) {
    linkedUpgrade = &upgrade;
    nameText->text = upgrade.upgradeName;
    upgradeImage->sprite = upgrade.upgradeIcon;
    // A view is linked again for each new car. Left in place, the earlier listener would make one
    // click run the handler twice.
    upgradeButton->onClick.RemoveAllListeners();
    upgradeButton->onClick.AddListener(*this, [this] { OnUpgradeButtonClick(); });
    costText->text = engine::FormatNumber(upgrade.GetCurrentCost(), "#");
    levelText->text = upgrade.GetCurrentAmountString();
    // Cancels the timer of an earlier link so that repeated calls do not stack several checks per
    // second.
    CancelInvoke("ControlButtonState");
    // The first check at once, not with the frame's timed invocations: a view linked from one of
    // those (the next day's car) would wait a frame showing the last car's state.
    ControlButtonState();
    InvokeRepeating("ControlButtonState", 1.0f, 1.0f, [this] { ControlButtonState(); });
}

void UpgradeView::UpdateView() {
    if (!linkedUpgrade) return;
    const float cost = linkedUpgrade->GetCurrentCost();
    costText->text = engine::FormatNumber(cost, "#");
    levelText->text = linkedUpgrade->GetCurrentAmountString();
    // An exact match counts as affordable: a balance of 100 pays a cost of 100. The click handler
    // uses the same comparison, so the two must change together.
    const bool affordable = Balance() >= cost;
    SetInteractable(affordable, affordable ? 1.0f : kGreyedAlpha);
    fakeBlueUpgradeButton->sprite = affordable ? blueButton : grayButton;
    costText->color = affordable ? kAffordableColor : kTooDearColor;
}

void UpgradeView::ControlButtonState() {
    if (!linkedUpgrade) return;
    const float cost = linkedUpgrade->GetCurrentCost();
    const UpgradeManager* manager = linkedUpgrade->upgradeManager.Get();
    const std::string moneySprite = manager ? manager->moneySprite : std::string();
    const bool advertReady = ZephlinSDKManager::Instance && ZephlinSDKManager::Instance->HasRewarded();
    // Money is tested first, so an advert is offered only when the balance falls short. Each
    // branch sets the icon, flag or look it needs over what the previous check left.
    if (Balance() >= cost) {
        upgradeTypeIcon->sprite = moneySprite;
        SetInteractable(true, 1.0f);
        rewardedButton = false;
        costText->text = engine::FormatNumber(cost, "#");
        costText->color = kAffordableColor;
        fakeBlueUpgradeButton->sprite = blueButton;
    } else if (advertReady) {
        upgradeTypeIcon->sprite = manager ? manager->videoSprite : std::string();
        // From here until a later check finds enough money, a click shows an advert and does not
        // look at the balance.
        rewardedButton = true;
        SetInteractable(true, 1.0f);
        costText->text = "FREE";
        costText->color = kFreeColor;
        fakeBlueUpgradeButton->sprite = blueButton;
    } else {
        upgradeTypeIcon->sprite = moneySprite;
        SetInteractable(false, kGreyedAlpha);
        costText->text = engine::FormatNumber(cost, "#");
        costText->color = kTooDearColor;
        fakeBlueUpgradeButton->sprite = grayButton;
    }
}

void UpgradeView::Refresh() {
    UpdateView();
    ControlButtonState();
}

void UpgradeView::OnEnable() {
    // Enabling can come before Initialize, when there is no upgrade to show yet.
    if (linkedUpgrade) Refresh();
}

void UpgradeView::OnUpgradeButtonClick() {
    // Feedback comes before the checks, so a click that buys nothing is still heard and felt.
    Feedback().PlaySound(GeneralAudioTypes::ButtonSound);
    Feedback().Haptic(engine::HapticKind::LightImpact);
    if (!linkedUpgrade) return;
    if (rewardedButton) {
        // The callback holds its own reference to the upgrade and not to the view, because the
        // view may be linked elsewhere by the time the advert ends. The reward then still goes to
        // the upgrade that was clicked.
        engine::Ref<Upgrade> upgrade = linkedUpgrade;
        if (ZephlinSDKManager::Instance)
            ZephlinSDKManager::Instance->ShowRewarded(
                nullptr,
                [upgrade] {
                    // Opened inside the callback, so the batch covers the level being granted and
                    // not the time the advert runs.
                    engine::PrefBatch batch;
                    if (upgrade) upgrade->OnUpgradeWithReward();
                },
                nullptr);
    } else if (Balance() >= linkedUpgrade->GetCurrentCost()) {
        // Refused while the store could not keep it (the player is told why).
        if (!engine::Preferences::Store().CanSave()) return;
        // The money spent and the level bought are saved together or not at all.
        engine::PrefBatch batch;
        linkedUpgrade->OnUpgrade();
    } else {
        // The balance no longer covers the cost, so nothing is bought and the button is brought up
        // to date at once instead of at the next check.
        Refresh();
    }
}

void UpgradeView::SetInteractable(bool interactable, float alpha) {
    // The button and its canvas group are switched together, so neither can block clicks while the
    // other allows them.
    upgradeButton->interactable = interactable;
    canvasGroup->alpha = alpha;
    canvasGroup->interactable = interactable;
}

float UpgradeView::Balance() const {
    // Without a GameManager the balance reads 0, which leaves only upgrades costing nothing
    // affordable.
    return GameManager::Instance ? GameManager::Instance->economyManager->money : 0.0f;
}

void UpgradeView::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("canvasGroup", canvasGroup);
    refs.Required("nameText", nameText);
    refs.Required("upgradeImage", upgradeImage);
    refs.Required("upgradeTypeIcon", upgradeTypeIcon);
    refs.Required("upgradeButton", upgradeButton);
    refs.Required("costText", costText);
    refs.Required("levelText", levelText);
    refs.Required("fakeBlueUpgradeButton", fakeBlueUpgradeButton);
}

}  // namespace game
