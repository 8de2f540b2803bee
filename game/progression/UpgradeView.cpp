#include "game/progression/UpgradeView.h"

#include "engine/core/ReferenceList.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/GameManager.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/Upgrade.h"
#include "game/progression/UpgradeManager.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"

namespace game {

using ZephlinSDK::ZephlinSDKManager;

void UpgradeView::Initialize(Upgrade& upgrade) {
    linkedUpgrade = &upgrade;
    if (nameText) nameText->text = upgrade.upgradeName;
    if (upgradeImage) upgradeImage->sprite = upgrade.upgradeIcon;
    if (upgradeButton) {
        upgradeButton->onClick.RemoveAllListeners();
        upgradeButton->onClick.AddListener(*this, [this] { OnUpgradeButtonClick(); });
    }
    if (costText) costText->text = engine::FormatNumber(upgrade.GetCurrentCost(), "#");
    if (levelText) levelText->text = upgrade.GetCurrentAmountString();
    CancelInvoke("ControlButtonState");
    InvokeRepeating("ControlButtonState", 0.0f, 1.0f, [this] { ControlButtonState(); });
}

void UpgradeView::UpdateView() {
    if (!linkedUpgrade) return;
    const float cost = linkedUpgrade->GetCurrentCost();
    if (costText) costText->text = engine::FormatNumber(cost, "#");
    if (levelText) levelText->text = linkedUpgrade->GetCurrentAmountString();
    const bool affordable = Balance() >= cost;
    SetInteractable(affordable, affordable ? 1.0f : kGreyedAlpha);
    if (fakeBlueUpgradeButton) fakeBlueUpgradeButton->sprite = affordable ? blueButton : grayButton;
    if (costText) costText->color = affordable ? kAffordableColor : kTooDearColor;
}

void UpgradeView::ControlButtonState() {
    if (!linkedUpgrade) return;
    const float cost = linkedUpgrade->GetCurrentCost();
    const UpgradeManager* manager = linkedUpgrade->upgradeManager.Get();
    const std::string moneySprite = manager ? manager->moneySprite : std::string();
    const bool advertReady = ZephlinSDKManager::Instance && ZephlinSDKManager::Instance->HasRewarded();
    if (Balance() >= cost) {
        if (upgradeTypeIcon) upgradeTypeIcon->sprite = moneySprite;
        SetInteractable(true, 1.0f);
        rewardedButton = false;
        if (costText) {
            costText->text = engine::FormatNumber(cost, "#");
            costText->color = kAffordableColor;
        }
        if (fakeBlueUpgradeButton) fakeBlueUpgradeButton->sprite = blueButton;
    } else if (advertReady) {
        if (upgradeTypeIcon) upgradeTypeIcon->sprite = manager ? manager->videoSprite : std::string();
        rewardedButton = true;
        SetInteractable(true, 1.0f);
        if (costText) {
            costText->text = "FREE";
            costText->color = kFreeColor;
        }
        if (fakeBlueUpgradeButton) fakeBlueUpgradeButton->sprite = blueButton;
    } else {
        if (upgradeTypeIcon) upgradeTypeIcon->sprite = moneySprite;
        SetInteractable(false, kGreyedAlpha);
        if (costText) {
            costText->text = engine::FormatNumber(cost, "#");
            costText->color = kTooDearColor;
        }
        if (fakeBlueUpgradeButton) fakeBlueUpgradeButton->sprite = grayButton;
    }
}

void UpgradeView::OnUpgradeButtonClick() {
    if (GameManager::Instance && GameManager::Instance->audioManager)
        GameManager::Instance->audioManager->PlaySound(GeneralAudioTypes::ButtonSound);
    HapticManager::Haptic(engine::HapticKind::LightImpact);
    if (!linkedUpgrade) return;
    if (rewardedButton) {
        engine::Ref<Upgrade> upgrade = linkedUpgrade;
        if (ZephlinSDKManager::Instance)
            ZephlinSDKManager::Instance->ShowRewarded(
                nullptr,
                [upgrade] {
                    if (upgrade) upgrade->OnUpgradeWithReward();
                },
                nullptr);
    } else {
        linkedUpgrade->OnUpgrade();
    }
}

void UpgradeView::SetInteractable(bool interactable, float alpha) {
    if (upgradeButton) upgradeButton->interactable = interactable;
    if (canvasGroup) {
        canvasGroup->alpha = alpha;
        canvasGroup->interactable = interactable;
    }
}

float UpgradeView::Balance() const {
    return GameManager::Instance && GameManager::Instance->economyManager
               ? GameManager::Instance->economyManager->money
               : 0.0f;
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
